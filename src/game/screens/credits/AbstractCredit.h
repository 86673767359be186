#pragma once

#include <functional>
#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class AbstractAppScreen;
class Timeline;
} // namespace framework

namespace game {

// One credit of the opening sequence: a plain object that shows nothing itself. It calls its
// callback once when it has ended; the screen that owns it shows its view, if it has one.
class AbstractCredit {
public:
    using Callback = std::function<void()>;

    AbstractCredit(framework::AbstractAppScreen* parent, Callback callback);
    virtual ~AbstractCredit();
    AbstractCredit(const AbstractCredit&) = delete;
    AbstractCredit& operator=(const AbstractCredit&) = delete;

    virtual void open() {}
    // Drops the screen; a closed credit never calls back.
    virtual void close();

    const std::shared_ptr<platform::MovieClip>& view() const { return _view; }
    // Also makes a new timeline over the view.
    void setView(std::shared_ptr<platform::MovieClip> view);
    const std::shared_ptr<framework::Timeline>& timeline() const { return _timeline; }

protected:
    framework::AbstractAppScreen* _parent;
    Callback _callback;
    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<framework::Timeline> _timeline;
};

} // namespace game
