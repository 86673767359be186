/*
 * Runs listeners synchronously on the dispatching object, then on its bubble path. The per-type
 * lists own shared entries; a dispatch copies the pointers, and a removal sets the `removed` flag
 * that such copies still see. Listeners for "enterFrame" are also noted in a process-wide list of
 * weak references, which broadcastEnterFrame walks without going through dispatchEvent. A shared
 * flag tells whether a dispatcher has died, since a listener may destroy the object whose method
 * is running.
 */
#include "platform/events/EventDispatcher.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <exception>

namespace platform {

namespace {

// Starts at 1 because 0 means no handle: keys of member functions leave it 0 and
// removeEventListener ignores it.
std::uint64_t g_nextHandle = 1;

// Every "enterFrame" listener of the process, in the order added; entries of destroyed objects or
// removed listeners are skipped and pruned as the frame event goes out.
struct BroadcastEntry {
    // Raw, so it may be followed only after `alive` has been locked and read as true.
    EventDispatcher* dispatcher;
    std::weak_ptr<bool> alive;
    // Untyped because Entry is private to EventDispatcher; broadcastEnterFrame casts it back.
    std::weak_ptr<void> entry;
};

std::vector<BroadcastEntry>& frameListeners() {
    static std::vector<BroadcastEntry> list;
    return list;
}

void logEscaped(const Event& event, const char* what) {
    Log::write(std::string("Error: ") + what + " (in a listener for \"" + event.type() + "\")");
}

} // namespace

EventDispatcher::~EventDispatcher() {
    // A running invokeListeners holds its own copy of the token, so releasing ours would tell it
    // nothing; the flag has to be written.
    if (_alive)
        *_alive = false;
    if (_listeners)
        for (auto& [type, list] : *_listeners)
            for (auto& e : list)
                e->removed = true;
}

std::shared_ptr<bool> EventDispatcher::aliveToken() {
    if (!_alive)
        _alive = std::make_shared<bool>(true);
    return _alive;
}

void EventDispatcher::logWrongEventClass(const Event& e, const char* expected) {
    Log::write("Error: listener for \"" + e.type() + "\" expects another event class (" + expected + ")");
}

void EventDispatcher::addListener(std::string_view type, const ListenerKey& key, Handler handler) {
    if (!_listeners)
        _listeners = std::make_unique<std::map<std::string, EntryList, std::less<>>>();
    auto it = _listeners->find(type);
    if (it == _listeners->end())
        it = _listeners->emplace(std::string(type), EntryList{}).first;
    // A repeated key keeps the first handler and its place in the order; the new handler is
    // dropped.
    for (const auto& e : it->second)
        if (e->key == key)
            return;
    auto entry = std::make_shared<Entry>();
    entry->key = key;
    entry->handler = std::move(handler);
    it->second.push_back(entry);
    // Both lists refer to the same entry, so flagging or freeing it ends the broadcast to it as
    // well.
    if (type == Event::ENTER_FRAME)
        frameListeners().push_back({this, aliveToken(), entry});
}

void EventDispatcher::removeListener(std::string_view type, const ListenerKey& key) {
    if (!_listeners)
        return;
    auto it = _listeners->find(type);
    if (it == _listeners->end())
        return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->key == key) {
            (*e)->removed = true;
            list.erase(e);
            break;
        }
    }
    if (list.empty())
        _listeners->erase(it);
}

bool EventDispatcher::findListener(std::string_view type, const ListenerKey& key) const {
    if (!_listeners)
        return false;
    auto it = _listeners->find(type);
    if (it == _listeners->end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& e) { return e->key == key; });
}

ListenerHandle EventDispatcher::addEventListener(std::string_view type, Handler handler, const void* owner) {
    ListenerKey key;
    key.owner = owner;
    // A fresh handle makes the key unique, so adding the same handler twice gives two listeners.
    key.handle = g_nextHandle++;
    addListener(type, key, std::move(handler));
    return key.handle;
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerHandle handle) {
    // Without the zero test, 0 would match the first member-function listener of the type.
    if (!_listeners || handle == 0)
        return;
    auto it = _listeners->find(type);
    if (it == _listeners->end())
        return;
    for (const auto& e : it->second)
        if (e->key.handle == handle) {
            // Copied because removeListener takes the key by reference and erases the entry that
            // owns it.
            ListenerKey key = e->key;
            removeListener(type, key);
            return;
        }
}

void EventDispatcher::removeEventListenersOf(const void* owner) {
    if (!_listeners || !owner)
        return;
    for (auto it = _listeners->begin(); it != _listeners->end();) {
        auto& list = it->second;
        for (auto& e : list)
            if (e->key.owner == owner)
                e->removed = true;
        std::erase_if(list, [](const auto& e) { return e->removed; });
        it = list.empty() ? _listeners->erase(it) : std::next(it);
    }
}

void EventDispatcher::removeAllEventListeners() {
    if (!_listeners)
        return;
    for (auto& [type, list] : *_listeners)
        for (auto& e : list)
            e->removed = true;
    _listeners.reset();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return listenerCount(type) > 0;
}

std::size_t EventDispatcher::listenerCount(std::string_view type) const {
    if (!_listeners)
        return 0;
    auto it = _listeners->find(type);
    return it == _listeners->end() ? 0 : it->second.size();
}

bool EventDispatcher::invokeListeners(Event& event, EventPhase phase) {
    if (!_listeners)
        return true;
    auto it = _listeners->find(event.type());
    if (it == _listeners->end())
        return true;
    // Copying the pointers lets handlers add or remove listeners without invalidating this loop.
    EntryList snapshot = it->second;
    auto alive = aliveToken();
    for (const auto& entry : snapshot) {
        if (entry->removed)
            continue;
        event._currentTarget = this;
        event._phase = phase;
        try {
            entry->handler(event);
        } catch (const std::exception& ex) {
            logEscaped(event, ex.what());
        } catch (...) {
            logEscaped(event, "unknown exception");
        }
        // The handler may have destroyed `this`, so the locally held token is read before any
        // member is touched.
        if (!*alive)
            return false;
        if (event._stoppedImmediate)
            break;
    }
    return true;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    if (event._target != nullptr) {
        // Re-dispatching a received event sends a fresh copy with this object as its target.
        auto copy = event.clone();
        // Must be cleared, or the recursive call would clone again without end.
        copy->_target = nullptr;
        copy->_currentTarget = nullptr;
        copy->_phase = EventPhase::None;
        copy->_stopped = copy->_stoppedImmediate = copy->_defaultPrevented = false;
        return dispatchEvent(*copy);
    }
    // Shared-owned targets stay alive until the dispatch returns, whatever their listeners do.
    auto keepAlive = weak_from_this().lock();
    event._target = this;
    std::vector<std::shared_ptr<EventDispatcher>> path;
    // Taken before any listener runs, so reparenting during the dispatch does not change the
    // route, and the shared pointers keep its nodes alive.
    if (event.bubbles())
        path = bubblePath();
    invokeListeners(event, EventPhase::AtTarget);
    for (const auto& node : path) {
        if (event._stopped)
            break;
        node->invokeListeners(event, EventPhase::Bubbling);
    }
    // `_target` stays set, which is what makes a second dispatch of the same event clone it.
    event._currentTarget = nullptr;
    event._phase = EventPhase::None;
    return !event._defaultPrevented;
}

void EventDispatcher::broadcastEnterFrame() {
    auto& list = frameListeners();
    std::erase_if(list, [](const BroadcastEntry& b) {
        auto alive = b.alive.lock();
        return !alive || !*alive || b.entry.expired() ||
               std::static_pointer_cast<Entry>(b.entry.lock())->removed;
    });
    // A handler may add an "enterFrame" listener, which can reallocate the list.
    std::vector<BroadcastEntry> snapshot = list;
    for (const auto& b : snapshot) {
        auto alive = b.alive.lock();
        auto entry = std::static_pointer_cast<Entry>(b.entry.lock());
        // Tested again because an earlier listener of this frame may have removed this one or
        // destroyed its object.
        if (!alive || !*alive || !entry || entry->removed)
            continue;
        auto keepAlive = b.dispatcher->weak_from_this().lock();
        Event event(Event::ENTER_FRAME);
        event._target = event._currentTarget = b.dispatcher;
        event._phase = EventPhase::AtTarget;
        try {
            entry->handler(event);
        } catch (const std::exception& ex) {
            logEscaped(event, ex.what());
        } catch (...) {
            logEscaped(event, "unknown exception");
        }
    }
}

} // namespace platform
