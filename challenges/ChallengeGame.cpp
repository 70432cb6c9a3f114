#include "challenges/ChallengeGame.h"

#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "games/frame/GameOverlay.h"

bool ChallengeGame::RecordChallengeWon() {
    return MyUtilities::UpdateSaveString(kDoneKey, MyUtilities::GetStringDate(0));
}

void ChallengeGame::CostALife() {
    GameOverlay::LifeToChange(-1);
}

bool ChallengeGame::HasLifeLeft(bool showNoLife) {
    return GameOverlay::IHaveLifeLeft(showNoLife);
}

std::string ChallengeGame::TodayWeekdayName() {
    return MyVari::NameOfWeekDayLocalized();
}
