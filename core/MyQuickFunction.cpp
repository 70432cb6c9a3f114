/*
 * Passes each button press straight to MyUtilities and keeps no state. The success values of the
 * address, link and share calls are dropped, so a button never learns that one failed.
 */
#include "core/MyQuickFunction.h"

#include "core/MyUtilities.h"

void MyQuickFunction::ClickGoHome() {
    MyUtilities::BackToHome();
}

void MyQuickFunction::ClickGoToAScene(const std::string& scnName) {
    MyUtilities::ToAScene(scnName);
}

void MyQuickFunction::ClickGoURL(const std::string& theURL) {
    MyUtilities::GoToURL(theURL);
}

void MyQuickFunction::ClickOpenInAppLink(const std::string& theLink) {
    MyUtilities::OpenInAppLink(theLink);
}

void MyQuickFunction::CLickReplayTheScene() {
    MyUtilities::ReplayCurrentScene();
}

void MyQuickFunction::ClickShareTheApp() {
    MyUtilities::ShareTheApp();
}
