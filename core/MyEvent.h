#pragma once
// A hook wired in a scene: any number of actions run in the order they were added.
#include <functional>
#include <vector>

class MyEvent {
  public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    void Invoke() const {
        // A copy: an action may rewire the hook.
        auto copy = listeners_;
        for (auto& fn : copy) fn();
    }

  private:
    std::vector<std::function<void()>> listeners_;
};
