#pragma once

#include "platform/events/Event.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

// Identity of a listener: the object and member function it calls, or an explicit handle. Adding a
// listener with an identity that is already registered for the type does nothing.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 32> method{};
    std::uint64_t handle = 0;

    bool operator==(const ListenerKey&) const = default;
};

using ListenerHandle = std::uint64_t;

// Synchronous event dispatch to listeners in the order they were added. Each node's listener list is
// read when an event reaches it; a listener removed while an event is being dispatched is not called
// afterwards, and one added meanwhile waits for the next event. An exception that escapes a listener
// is logged and the dispatch goes on. The dispatcher may be destroyed by one of its own listeners:
// when it is shared-owned it is kept alive until the dispatch returns, and in any case no further
// listener of it runs.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // A listener that calls `(obj->*method)(event)`. A handler that takes a subclass of Event is only
    // called with events of that class (any other is logged and skipped).
    template <class T, class E> void addEventListener(std::string_view type, T* obj, void (T::*method)(E&)) {
        addListener(type, keyOf(obj, method), bindMethod(obj, method));
    }
    template <class T, class E>
    void removeEventListener(std::string_view type, T* obj, void (T::*method)(E&)) {
        removeListener(type, keyOf(obj, method));
    }
    template <class T, class E> bool hasListener(std::string_view type, T* obj, void (T::*method)(E&)) const {
        return findListener(type, keyOf(obj, method));
    }

    // A listener identified by the returned handle; `owner`, when given, lets
    // `removeEventListenersOf(owner)` remove it with the owner's other listeners.
    ListenerHandle addEventListener(std::string_view type, Handler handler, const void* owner = nullptr);
    void removeEventListener(std::string_view type, ListenerHandle handle);

    // Removes every listener (of any type) registered with `owner` as its object or owner.
    void removeEventListenersOf(const void* owner);
    void removeAllEventListeners();

    bool hasEventListener(std::string_view type) const;
    std::size_t listenerCount(std::string_view type) const;

    // Dispatches the event to this object (and, for display objects, up through its parents when it
    // bubbles). An event that has already been dispatched is cloned first. Returns false when a
    // listener prevented the default.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(static_cast<Event&>(event)); }
    bool dispatchEvent(std::string_view type) { return dispatchEvent(Event(std::string(type))); }

    // Delivers "enterFrame" to every listener of that type, on any object, in the order added.
    static void broadcastEnterFrame();

    template <class T> std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

protected:
    // The nodes an event bubbles through after the target, nearest first (display parents).
    virtual std::vector<std::shared_ptr<EventDispatcher>> bubblePath() { return {}; }

    // A token that turns false when this object is destroyed.
    std::shared_ptr<bool> aliveToken();

private:
    struct Entry {
        ListenerKey key;
        Handler handler;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    template <class T, class M> static ListenerKey keyOf(T* obj, M method) {
        static_assert(sizeof(M) <= sizeof(ListenerKey::method), "member pointer too large");
        ListenerKey key;
        key.owner = static_cast<const void*>(obj);
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    template <class T, class E> static Handler bindMethod(T* obj, void (T::*method)(E&)) {
        if constexpr (std::is_same_v<E, Event>) {
            return [obj, method](Event& e) { (obj->*method)(e); };
        } else {
            return [obj, method](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e))
                    (obj->*method)(*typed);
                else
                    logWrongEventClass(e, typeid(E).name());
            };
        }
    }
    static void logWrongEventClass(const Event& e, const char* expected);

    void addListener(std::string_view type, const ListenerKey& key, Handler handler);
    void removeListener(std::string_view type, const ListenerKey& key);
    bool findListener(std::string_view type, const ListenerKey& key) const;
    // Calls this node's listeners; false when this object was destroyed meanwhile.
    bool invokeListeners(Event& event, EventPhase phase);

    std::unique_ptr<std::map<std::string, EntryList, std::less<>>> _listeners;
    std::shared_ptr<bool> _alive;
};

} // namespace platform
