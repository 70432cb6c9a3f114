/*
 * Gives the weekly challenges their common steps around an attempt: recording a win, charging a
 * life, checking that one is left, and raising the alerts that can lead home. Lives are read and
 * changed through GameOverlay, so no count is kept here. The entry checks charge nothing; a life
 * goes only through CostALife.
 */
#include "challenges/ChallengeGame.h"

#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Node.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/Platform.h"

bool ChallengeGame::RecordChallengeWon() {
    return MyUtilities::UpdateSaveString(kDoneKey, MyUtilities::GetStringDate(0));
}

void ChallengeGame::CostALife() {
    GameOverlay::LifeToChange(-1);
}

bool ChallengeGame::HasLifeLeft(bool showNoLife) {
    return GameOverlay::IHaveLifeLeft(showNoLife);
}

void ChallengeGame::OfferAttempt(bool usable, const std::function<void()>& start) {
    GameOverlay::Show(kShowBackHome);
    if (!usable) {
        rt::Platform::Get().Alerts().Show(MyUtilities::TranslatedString("Common/Error"),
                                          MyUtilities::TranslatedString("Challenge/ContentError"),
                                          {MyUtilities::TranslatedString("Common/Quit")},
                                          [](int) { MyUtilities::BackToHome(); });
        return;
    }
    // Runs `start` before returning, so whatever it captures by reference need only last for this
    // call.
    if (HasLifeLeft(true)) start();
}

std::string ChallengeGame::TodayWeekdayName() {
    return MyVari::NameOfWeekDayLocalized();
}

bool ChallengeGame::ShowPregameIfLifeLeft() {
    // Tested before anything is shown: on false the panel and the overlay are left as they were.
    if (!HasLifeLeft(true)) return false;
    if (_Pregame) _Pregame->SetActive(true);
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedLifeManager(true);
    return true;
}

void ChallengeGame::AskTryAgainOrQuit(std::function<void(int)> answer) {
    NodeRef ref(&node());
    platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/ConnectionErrorTitle"),
                              MyUtilities::TranslatedString("Common/ConnectionErrorInfo"),
                              {MyUtilities::TranslatedString("Common/TryAgain"),
                               MyUtilities::TranslatedString("Common/Quit")},
                              [ref, answer = std::move(answer)](int button) {
                                  // The alert can outlast the scene, so the node is looked up
                                  // again at the press; once it is gone, or with an empty
                                  // `answer`, the press does nothing.
                                  if (ref.Get() && answer) answer(button);
                              });
}
