#include "app/init/InitManager.h"

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/routine/Routine.h"

namespace {
constexpr int kTargetFrameRate = 90;
const std::string kUnlockProgressKey = "UnlockProgress";
const std::string kEntryQuizScene = "Unlock-Era";
}  // namespace

void InitManager::Start() {
    StartRoutine(RunAtStart());
}

rt::Routine InitManager::RunAtStart() {
    engine().SetTargetFrameRate(kTargetFrameRate);
    if (_LangDialog) _LangDialog->SetActive(false);
    if (_GDPRDialog) _GDPRDialog->SetActive(false);
    if (_LOADING) _LOADING->SetActive(true);
    co_await rt::WaitEndOfFrame();
    // App-tracking authorisation is asked on iOS only; the desktop build has nothing to ask.
    co_await rt::WaitEndOfFrame();
    if (_LOADING) _LOADING->SetActive(false);
    CheckTheLanguage();
}

void InitManager::CheckTheLanguage() {
    int forced = _LangForThisRun;
    if (forced >= 0 && forced < MyConstant::kLanguageCount) {
        ChangeToALang(forced);
        CheckTheGDPR();
        return;
    }
    int stored = MyUtilities::GetSaveInt(MyConstant::_LANG_Key, -1);
    if (stored >= 0) {
        ChangeToALang(stored);
        CheckTheGDPR();
        return;
    }
    if (_LangDialog) _LangDialog->SetActive(true);
}

void InitManager::PickALanguage(int lID) {
    if (lID < 0 || lID >= MyConstant::kLanguageCount) return;
    _LangForThisRun = -1;  // the user's own choice wins from now on
    MyUtilities::UpdateSaveInt(MyConstant::_LANG_Key, lID);
    ChangeToALang(lID);
    CheckTheGDPR();
}

void InitManager::ChangeToALang(int lID) {
    if (_LangDialog) _LangDialog->SetActive(false);
    MyUtilities::ChangeTheGameLanguage(lID);
}

void InitManager::CheckTheGDPR() {
    if (MyUtilities::GetSaveInt(MyConstant::_GDPRKey, 0) == 1) {
        CheckUnlockAndGo();
        return;
    }
    if (_GDPRDialog) _GDPRDialog->SetActive(true);
}

void InitManager::ClickAcceptGDPR() {
    MyUtilities::UpdateSaveInt(kUnlockProgressKey, 0);
    // Saved and flushed at once: a consent given must survive the app being killed right
    // after, or the user would be asked again.
    if (!MyUtilities::UpdateSaveInt(MyConstant::_GDPRKey, 1))
        MyUtilities::_DebugOnEditor("the consent could not be saved");
    if (_GDPRDialog) _GDPRDialog->SetActive(false);
    CheckUnlockAndGo();
}

void InitManager::CheckUnlockAndGo() {
    if (MyUtilities::AllFeatureOfTheGameAreUnlocked())
        MyUtilities::BackToHome();
    else
        MyUtilities::ToAScene(kEntryQuizScene);
}
