#pragma once
// What the buttons of a scene call: each operation forwards to one shared helper.
#include <string>

#include "runtime/core/Component.h"

class MyQuickFunction : public rt::Component {
  public:
    void ClickGoHome();
    void ClickGoToAScene(const std::string& scnName);
    void ClickGoURL(const std::string& theURL);
    void ClickOpenInAppLink(const std::string& theLink);
    void CLickReplayTheScene();
    void ClickShareTheApp();
};
