/*
 * Takes a stage from a locked photo, through removing blocks, to naming the video. LoadANewLevel
 * starts the download, LoadThePhoto unlocks the blocks when the picture is in, and PickABlock
 * counts removals until the limit starts RunShowTheQuiz. That routine slides the picture away and
 * sets answering_, without which UserAnswer ignores picks. A right answer leads to CallComplete,
 * which saves the stage before it shows the panel. The wrong options come from the names of all
 * stages, gathered once in InitThings.
 */
#include "games/puzzle/mvscene/GameMVScene.h"

#include <algorithm>

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "games/frame/GameOverlay.h"
#include "games/puzzle/LevelListText.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Stages count from zero and the label from one, so stage 0 reads "level 1".
std::string LevelText(int stage) {
    return "level " + std::to_string(stage + 1);
}
}  // namespace

GameMVScene::GameMVScene() : PuzzleStageFrame(kGameId) {}
GameMVScene::~GameMVScene() = default;

void GameMVScene::InitThings() {
    _AnswerOptions->soundOnAnswer = true;
    // Since a wrong pick leaves the options open, revealing the right one would give the stage
    // away.
    _AnswerOptions->showTheCorrectAnswer = false;
    _AnswerOptions->multilpeAnswer = true;  // a wrong pick leaves the options open
    _AnswerOptions->_EVAnswerCorrect.AddListener([this] { UserAnswer(true); });
    _AnswerOptions->_EVAnswerWrong.AddListener([this] { UserAnswer(false); });
    if (auto text = ReadLevelText(MvLevelList::kFile)) {
        levels_ = MvLevelList::Read(*text);
        for (const std::string& problem : levels_.Problems()) rt::LogWarning(problem);
        CheckStageCount(MvLevelList::kFile, levels_.StageCount());
        // Has to follow the reading of levels_, from which the names are taken. If the file can't
        // be read, both keep their initial state.
        _All_MV_Names = MvLevelList::VideoNames(levels_);
    }
    AllContainerToHide();
}

// True if the name is not yet in the list; the comparison is exact, including case.
bool GameMVScene::ANewMVName(const std::string& mName) const {
    return std::find(_All_MV_Names.begin(), _All_MV_Names.end(), mName) == _All_MV_Names.end();
}

void GameMVScene::LoadANewLevel() {
    NextStageSerial();
    AllContainerToHide();
    // Reset before the early return below, so a stage that can't be taken does not accept answers
    // left over from the last one.
    answering_ = false;
    _TxtLevelInfo->SetText(LevelText(_STAGE));
    ShowStageHeaders();
    if (!TakeStage(levels_.Stage(_STAGE), stage_)) return;
    StartPhotoDownload();
}

void GameMVScene::StartPhotoDownload() {
    picture_.reset();
    RunPhotoSequence(LoadThePhoto());
}

void GameMVScene::RestartPhotoDownload() {
    StartPhotoDownload();
}

rt::Routine GameMVScene::LoadThePhoto() {
    _PlayUI->SetActive(true);
    _CTNQuiz->SetActive(false);
    _LoadingPhotoBack->SetActive(true);
    _Photo->node().SetActive(false);
    // Locks the blocks while the photo loads, so none can be removed before there is a picture
    // behind them.
    ChangeBlockClickAble(false);
    auto photo = std::make_shared<PuzzlePhoto>();
    co_await FetchPhoto(stage_.PhotoFile(), photo);
    if (!TakePhoto(*photo, _Photo, _LoadingPhotoBack)) co_return;
    picture_ = photo->texture;
    ShowBlocksForPicking();
}

void GameMVScene::ShowBlocksForPicking() {
    // Brings back the blocks removed in the previous stage.
    for (rt::Node* block : _BlockPool) block->SetActive(true);
    ChangeBlockClickAble(true);
    openCOUNT = 0;
    // A slide still running from the previous stage would carry the container away from the
    // picking position set on the next line.
    rt::tw::KillOf(*mvContainer);
    mvContainer->SetAnchoredPosition(_yPOSI[0]);
    _TxtLevelInfo->SetText(MyUtilities::TranslatedString("Game/Instruction_MVPick"));
}

void GameMVScene::ChangeBlockClickAble(bool toAble) {
    // Blocks without a Button are skipped, and PickABlock accepts them as if they were unlocked.
    for (rt::Node* block : _BlockPool)
        if (auto* b = block->Get<rt::Button>()) b->interactable = toAble;
}

void GameMVScene::PickABlock(rt::Node& tBL) {
    auto* button = tBL.Get<rt::Button>();
    // Ignores a block that is already gone or locked, and any tap after the limit, so openCOUNT
    // can't pass _AmountOfRemoveable.
    if (openCOUNT >= _AmountOfRemoveable || !tBL.ActiveSelf() || (button && !button->interactable))
        return;
    tBL.SetActive(false);
    GameOverlay::PlaySoundTap();
    openCOUNT += 1;
    // With the limit at 3, the third removal locks the remaining blocks and starts the quiz, so it
    // starts once per picking round.
    if (openCOUNT >= _AmountOfRemoveable) {
        ChangeBlockClickAble(false);
        StartRoutine(RunShowTheQuiz());
    }
}

rt::Routine GameMVScene::RunShowTheQuiz() {
    _TxtLevelInfo->SetText(LevelText(_STAGE));
    rt::tw::MoveAnchored(*mvContainer, _yPOSI[1], kMoveSeconds);
    // Waits as long as the slide lasts, so the options appear once the picture has arrived.
    co_await rt::WaitSeconds(kMoveSeconds);
    auto options = MyUtilities::MakeQuizOptionsFromList(stage_.videoName, _All_MV_Names,
                                                        _AnswerOptions->AmountOfOptions());
    _AnswerOptions->SetUpAnswers(options, true);
    _CTNQuiz->SetActive(true);
    // Set last, when the new options are in place and visible.
    answering_ = true;
}

void GameMVScene::UserAnswer(bool aCorrect) {
    if (!answering_) return;
    if (!aCorrect) {
        // answering_ stays true here, so the player can pick again and each further wrong pick
        // costs another life.
        GameOverlay::LifeToChange(-1);
        return;
    }
    // Closed before the routine starts, so a second tap during its wait can't complete the stage
    // again.
    answering_ = false;
    StartRoutine(CallComplete());
}

rt::Routine GameMVScene::CallComplete() {
    if (!SaveCompletedStageWithBonus()) co_return;
    co_await rt::WaitSeconds(0.5f);
    // Hides the containers first, then waits for the frame to end before the panel is filled from
    // the kept texture.
    AllContainerToHide();
    GameOverlay::ShowTheInterstitial();
    co_await rt::WaitEndOfFrame();
    ShowPicture(_CPLPhoto, picture_);
    ShowCompletionPanel();
    GameOverlay::PlaySoundApplause();
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedCoinManager(true);
}
