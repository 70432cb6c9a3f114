#pragma once
// Alerts drawn by the runtime in the platform layer: a dimmed backdrop that takes every
// pointer, and a panel with the title, the message and the buttons. Node names:
// _NativeAlert (the canvas), AlertTitle, AlertMessage, AlertButton0, AlertButton1.
#include <cstdint>
#include <deque>
#include <memory>

#include "runtime/platform/AlertService.h"
#include "runtime/platform/OverlayPanel.h"

namespace rt {

class DesktopAlerts : public AlertService {
  public:
    DesktopAlerts();
    void Show(const std::string& title, const std::string& message,
              std::vector<std::string> buttons, Completion done) override;
    bool IsShowing() const override { return panel_.IsOpen(); }
    int QueuedCount() const override;

  private:
    struct Request {
        std::string title, message;
        std::vector<std::string> buttons;
        Completion done;
    };
    void ShowNext();
    void Build(const Request& r);
    void Press(int serial, int index);
    void PostAdvance();
    void DropStale();

    OverlayPanel panel_;
    Completion current_;
    bool advancePosted_ = false;
    std::uint64_t epoch_ = 0;  // the completion queue's epoch of everything held here
    int serial_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::deque<Request> queue_;
};

}  // namespace rt
