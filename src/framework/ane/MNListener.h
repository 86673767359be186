#pragma once

#include <functional>
#include <utility>

namespace framework {

// A record of an id and a callback.
class MNListener {
public:
    using Callback = std::function<void()>;

    explicit MNListener(int id = -1, Callback callback = {}) : _id(id), _callback(std::move(callback)) {}

    int id() const { return _id; }
    const Callback& callback() const { return _callback; }

private:
    int _id;
    Callback _callback;
};

} // namespace framework
