#pragma once
// Modal alerts with one or two buttons. The completion receives the index of the pressed
// button (0 or 1) and runs on the main thread during a later frame. An alert requested
// while another is open waits until that one closes.
#include <functional>
#include <string>
#include <vector>

namespace rt {

class AlertService {
  public:
    using Completion = std::function<void(int pressedIndex)>;
    virtual ~AlertService() = default;
    // buttons: one or two labels (none gives one "OK"; labels past the second are dropped).
    virtual void Show(const std::string& title, const std::string& message,
                      std::vector<std::string> buttons, Completion done) = 0;
    virtual bool IsShowing() const = 0;
    // Alerts waiting behind the open one.
    virtual int QueuedCount() const = 0;
};

}  // namespace rt
