/*
 * Runs a race between two panels, round by round. RunLoadThePhoto fetches a photo, hands it to
 * both panels and opens the race; ARacePress lets one player name the member, AnAnswer turns the
 * result into a receiver, and RunPoint gives that player the point and either starts the next
 * round or declares the winner. raceOpen_ and answerer_ are the gates between these steps: at most
 * one press and one answer count per round.
 */
#include "games/multi/windowrace/GameMultiENL_Control.h"

#include <utility>

#include "core/MyConstant.h"
#include "core/RandomizeGlobal.h"
#include "games/frame/GameOverlay.h"
#include "games/multi/windowrace/GameMultiENL_Player.h"
#include "games/puzzle/LevelListText.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

GameMultiENL_Control::GameMultiENL_Control() : MultiPhotoGame("VYRGame/Puzzles") {}

void GameMultiENL_Control::InitThings() {
    _Mems = MyConstant::_Members;
    std::string error;
    if (auto text = LevelListText::ReadTable(EnlLevelList::kFile, &error)) {
        _LIB_Level = *text;
        levels_ = EnlLevelList::Read(_LIB_Level, _Mems);
        for (const std::string& problem : levels_.Problems()) rt::LogWarning(problem);
    } else {
        rt::LogWarning(error);
    }
    _Level_Information = levels_.Lines();
    // Only lines that can be played take part: one naming no member of the group would have
    // no right answer.
    for (int i = 0; i < levels_.StageCount(); ++i)
        if (levels_.Entries()[size_t(i)].Ok()) _RoundArray.push_back(i);
    // Until _CONTROL is set, a panel's LateUpdate and race button do nothing.
    for (int i = 0; i < kPlayers; ++i) {
        _PLAYERs[size_t(i)]->_CONTROL = this;
        _PLAYERs[size_t(i)]->SetUp(i);
    }
}

// The number of score marks built for player 0 sets the goal, so five marks mean five points. Both
// halves need the same number of marks.
int GameMultiENL_Control::PointsToWin() const {
    return int(_PLAYERs[0]->_ScoreIndicators.size());
}

void GameMultiENL_Control::ResetGame() {
    StopPhotoSequence();
    _RoundCount = 0;
    // Matches _RoundCount 0, so RoundLine keeps the order drawn below for the whole first pass.
    shuffledPass_ = 0;
    lastLine_ = -1;
    raceOpen_ = false;
    answerer_ = -1;
    _LoadedPhotoSprite.reset();
    _RoundArray = RandomizeGlobal::ShuffleInt(_RoundArray);
    for (GameMultiENL_Player* p : _PLAYERs) p->CallWhenStartNewGame();
}

void GameMultiENL_Control::BeginPlay() {
    ANewRound();
}

void GameMultiENL_Control::ANewRound() {
    LoadThePhoto();
}

void GameMultiENL_Control::LoadThePhoto() {
    RunPhotoSequence(RunLoadThePhoto());
}

int GameMultiENL_Control::RoundLine() {
    const int n = int(_RoundArray.size());
    // With 4 lines, rounds 0 to 3 are pass 0 and round 4 starts pass 1. The list must not be empty
    // here, which RunLoadThePhoto checks first.
    const int pass = _RoundCount / n;
    if (pass != shuffledPass_) {
        // A game longer than the list goes on with the list in a new order, which does not
        // open with the photo the last pass ended on.
        _RoundArray = RandomizeGlobal::ShuffleInt(_RoundArray);
        if (n > 1 && _RoundArray[0] == lastLine_)
            std::swap(_RoundArray[0], _RoundArray[size_t(rt::Random::Global().Range(1, n))]);
        // Recorded at once, so a retry after a failed photo keeps the same order and the same
        // line.
        shuffledPass_ = pass;
    }
    return _RoundArray[size_t(_RoundCount % n)];
}

rt::Routine GameMultiENL_Control::RunLoadThePhoto() {
    raceOpen_ = false;
    answerer_ = -1;
    for (GameMultiENL_Player* p : _PLAYERs) p->CallShowWhenLoadPhoto();
    if (_RoundArray.empty()) {
        ShowContentError(EnlLevelList::kFile + ": no photo can be read");
        co_return;
    }
    const int line = RoundLine();
    stage_ = *levels_.Entries()[size_t(line)].stage;
    auto photo = std::make_shared<PuzzlePhoto>();
    co_await FetchRoundPhoto(stage_.photo, photo);
    // A failed fetch leaves _RoundCount as it was, so the next ANewRound tries the same line
    // again.
    if (!photo->ok) co_return;
    _LoadedPhotoSprite = photo->texture;
    for (GameMultiENL_Player* p : _PLAYERs)
        p->ReadyToAnswer(_LoadedPhotoSprite, stage_.memberIndex, stage_);
    lastLine_ = line;
    _RoundCount += 1;
    raceOpen_ = true;
}

bool GameMultiENL_Control::ARacePress(int pid) {
    // Two presses in the same frame: the first one delivered takes the round.
    if (!raceOpen_ || pid < 0 || pid >= kPlayers) return false;
    raceOpen_ = false;
    answerer_ = pid;
    _PLAYERs[size_t(Other(pid))]->HideRaceButton();
    return true;
}

void GameMultiENL_Control::AnAnswer(int pid, bool itsCorrect) {
    if (pid != answerer_) return;
    // Cleared before the reveal, so a second answer in the same round no longer matches.
    answerer_ = -1;
    for (GameMultiENL_Player* p : _PLAYERs) p->RevealTheSecret();
    if (itsCorrect)
        GameOverlay::PlaySoundCorrect();
    else
        GameOverlay::PlaySoundWrong1();
    StartPlayRoutine(RunPoint(itsCorrect ? pid : Other(pid)));
}

rt::Routine GameMultiENL_Control::RunPoint(int receiver) {
    co_await rt::WaitSeconds(kRevealSeconds);
    GameMultiENL_Player* p = _PLAYERs[size_t(receiver)];
    if (!p) co_return;
    p->GainScore();
    // The goal is tested after the point is added: with five marks, a score of 4 starts another
    // round and 5 wins.
    if (p->mySCORE < PointsToWin()) {
        ANewRound();
        co_return;
    }
    p->ShowWon();
    DeclareWinner(receiver);
}
