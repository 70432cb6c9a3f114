/*
 * Runs a turn-based duel over one hidden picture: it picks a random readable line, fetches its
 * photo, gives both panels the same options and then handles what they report. The panels call
 * back with their own id, and a report is dropped unless that id equals turn_. A removed block is
 * hidden on both halves, a pass redraws both for the other player, and an answer ends the game for
 * both. InitThings must come first, as it fills the list of playable lines and connects the
 * panels.
 */
#include "games/multi/mvduel/GameMultiMV_Control.h"

#include <algorithm>

#include "core/MyUtilities.h"
#include "games/frame/GameOverlay.h"
#include "games/multi/mvduel/GameMultiMV_PLayer.h"
#include "games/puzzle/LevelListText.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

GameMultiMV_Control::GameMultiMV_Control() : MultiPhotoGame("VYRGame/MVScene_2023") {}

void GameMultiMV_Control::InitThings() {
    std::string error;
    if (auto text = LevelListText::ReadTable(MvLevelList::kFile, &error)) {
        _LIB_Level = *text;
        levels_ = MvLevelList::Read(_LIB_Level);
        for (const std::string& problem : levels_.Problems()) rt::LogWarning(problem);
    } else {
        rt::LogWarning(error);
    }
    _Level_Information = levels_.Lines();
    _All_MV_Names = MvLevelList::VideoNames(levels_);
    // Holds indexes into Entries(), not stages. RunLoadThePhoto dereferences the stage of the
    // picked entry without a further check, so only entries that report Ok may get in.
    for (int i = 0; i < levels_.StageCount(); ++i)
        if (levels_.Entries()[size_t(i)].Ok()) playable_.push_back(i);
    for (int i = 0; i < kPlayers; ++i) {
        _PLAYERs[size_t(i)]->_CONTROL = this;
        _PLAYERs[size_t(i)]->LetSetUp(i);
    }
}

bool GameMultiMV_Control::ANewMVName(const std::string& mName) const {
    return std::find(_All_MV_Names.begin(), _All_MV_Names.end(), mName) == _All_MV_Names.end();
}

void GameMultiMV_Control::ResetGame() {
    StopPhotoSequence();
    turn_ = -1;
    _LoadedMVSprite.reset();
}

void GameMultiMV_Control::BeginPlay() {
    CallGameStart();
}

void GameMultiMV_Control::CallGameStart() {
    LoadThePhoto();
}

void GameMultiMV_Control::LoadThePhoto() {
    RunPhotoSequence(RunLoadThePhoto());
}

rt::Routine GameMultiMV_Control::RunLoadThePhoto() {
    // -1 matches no panel id, so blocks, passes and answers are refused while the photo is being
    // fetched.
    turn_ = -1;
    for (GameMultiMV_PLayer* p : _PLAYERs) p->CallShowWhenLoadPhoto();
    if (playable_.empty()) {
        ShowContentError(MvLevelList::kFile + ": no still can be read");
        co_return;
    }
    // Any line, each game anew: the same still may come again in a later game.
    const int line = playable_[size_t(rt::Random::Global().Range(0, int(playable_.size())))];
    stage_ = *levels_.Entries()[size_t(line)].stage;
    auto photo = std::make_shared<PuzzlePhoto>();
    co_await FetchRoundPhoto(stage_.photo, photo);
    // After a failed fetch no panel is started and turn_ stays -1.
    if (!photo->ok) co_return;
    _LoadedMVSprite = photo->texture;
    const std::vector<std::string> options =
        MyUtilities::MakeQuizOptionsFromList(stage_.videoName, _All_MV_Names, kOptions);
    // The panel started with true and the value given to turn_ must name the same player, or the
    // panel showing the turn would have its reports dropped.
    for (int i = 0; i < kPlayers; ++i) _PLAYERs[size_t(i)]->LetTheGameStart(i == 0, options);
    turn_ = 0;
    // The grids have placed every block; from now on a removed block leaves its hole.
    StartPlayRoutine(RunGridOff());
}

rt::Routine GameMultiMV_Control::RunGridOff() {
    co_await rt::NextFrame();
    for (GameMultiMV_PLayer* p : _PLAYERs) p->TurnTheGrid(false);
}

void GameMultiMV_Control::ABlockRemoved(int pid, int bid) {
    if (pid != turn_) return;
    GameOverlay::PlaySoundTap();
    // The reporting panel is included on purpose: ABlockPicked does not hide the block itself.
    for (GameMultiMV_PLayer* p : _PLAYERs) p->HideBlock(bid);
}

void GameMultiMV_Control::PassTheTurn(int pid) {
    if (pid != turn_) return;
    GiveTheTurn(Other(pid));
}

void GameMultiMV_Control::GiveTheTurn(int pid) {
    turn_ = pid;
    for (GameMultiMV_PLayer* p : _PLAYERs) p->PlayAtPhase(pid);
}

void GameMultiMV_Control::AnAnswer(int pid, bool aCorrect) {
    if (pid != turn_ || Won()) return;
    // Cleared before the panels redraw, so a repeated answer or a late pass no longer matches.
    turn_ = -1;
    const int winner = aCorrect ? pid : Other(pid);
    for (int i = 0; i < kPlayers; ++i) _PLAYERs[size_t(i)]->ShowWhenGameOver(i == winner);
    DeclareWinner(winner, aCorrect);
}
