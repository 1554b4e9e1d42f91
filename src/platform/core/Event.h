#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Platform
{

// A list of listeners raised in the order they were added (the scene's button and toggle bindings).
template <class... Args> class Event
{
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener)
    {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const
    {
        // A listener may add or remove listeners; raise the ones present at the start.
        auto listeners = _listeners;
        for (const auto& entry : listeners)
        {
            entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 0;
};

} // namespace Platform
