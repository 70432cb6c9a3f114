/*
 * Checks for a development run twice: on start to show the shortcut button, and on click before
 * saving the flag and going home.
 */
#include "app/placeholder/UnlockEraPlaceholder.h"

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"

void UnlockEraPlaceholder::Start() {
    if (_DevUnlockBTN) _DevUnlockBTN->SetActive(MyUtilities::RunningOnWindowsEditor());
}

void UnlockEraPlaceholder::ClickUnlockAllFeatures() {
    if (!MyUtilities::RunningOnWindowsEditor()) return;
    MyUtilities::UpdateSaveInt(MyConstant::_AllFeaturesUnlock, 1);
    MyUtilities::BackToHome();
}
