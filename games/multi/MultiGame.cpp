/*
 * Moves a two-player match between the ready panel, play and the won state by means of the ready
 * flags, playing_ and winner_. LetStartANewGame clears them all and shows the panel; the second
 * ready tap in ClickPreReady hands over to BeginPlay. DeclareWinner leaves playing_ set, so ready
 * taps stay refused until a new game.
 */
#include "games/multi/MultiGame.h"

#include "core/MyUtilities.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Node.h"

void MultiGame::AllContainerToHide() {
    GameFrame::AllContainerToHide();
    _PlayUI->SetActive(false);
    _BTNPlayAgain->SetActive(false);
}

void MultiGame::ShowReadiness(int pid) {
    const bool ready = uReady[size_t(pid)];
    _PReady[size_t(pid)]->SetActive(ready);
    _PNot[size_t(pid)]->SetActive(!ready);
}

void MultiGame::LetStartANewGame() {
    if (!Initialised()) return;
    StopRound(RoundTweens::Kill);
    playing_ = false;
    winner_ = -1;
    ResetGame();
    for (int p = 0; p < kPlayers; ++p) {
        uReady[size_t(p)] = false;
        ShowReadiness(p);
    }
    AllContainerToHide();
    _Pregame->SetActive(true);
}

void MultiGame::ClickPreReady(int pid) {
    if (pid < 0 || pid >= kPlayers || playing_ || !Initialised()) return;
    bool& flag = uReady[size_t(pid)];
    flag = !flag;
    ShowReadiness(pid);
    // Both flags must be up: with player 0 ready, player 1's tap checks Other(1) = 0 and goes on
    // to play, while a tap that takes readiness back ends here.
    if (!flag || !uReady[size_t(Other(pid))]) return;
    playing_ = true;
    _Pregame->SetActive(false);
    _PlayUI->SetActive(true);
    BeginPlay();
}

void MultiGame::DeclareWinner(int pid, bool applause) {
    winner_ = pid;
    if (applause)
        GameOverlay::PlaySoundApplause();
    else
        GameOverlay::PlaySoundError();
    GameOverlay::ShowTheInterstitial();
    _BTNPlayAgain->SetActive(true);
}

void MultiGame::ClickHome() {
    StopRound(RoundTweens::Kill);
    MyUtilities::BackToHome();
}
