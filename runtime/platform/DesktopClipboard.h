#pragma once
// The system clipboard through SDL while video is up; without a display (headless runs,
// tests) a clipboard inside the process, so that a copy can still be read back.
#include "runtime/platform/ClipboardService.h"

namespace rt {

class DesktopClipboard : public ClipboardService {
  public:
    bool SetText(const std::string& text) override;
    std::string GetText() const override;

  private:
    std::string local_;
};

}  // namespace rt
