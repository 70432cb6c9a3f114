#pragma once
// Desktop sharing: the text (message, then the address) goes to the clipboard of the
// platform registry and a short toast in the platform layer says so.
#include "runtime/platform/OverlayPanel.h"
#include "runtime/platform/ShareService.h"

namespace rt {

class DesktopShare : public ShareService {
  public:
    DesktopShare();
    bool Share(const std::string& message, const std::string& url,
               const std::string& toastText = {}) override;
    // The copied text: message and address joined by a space; either may be empty.
    static std::string Compose(const std::string& message, const std::string& url);
    static constexpr const char* kDefaultToast = "Copied to the clipboard";
    static constexpr float kToastSeconds = 2.0f;

  private:
    void ShowToast(const std::string& text);
    OverlayPanel toast_;
    float shown_ = 0;
};

}  // namespace rt
