/*
 * Runs a stage as a loop of watching and answering, steered by three values: armed_ (the photo has
 * arrived), watching_ (the countdown is on) and asked_ (which entry is on screen). LoadANewLevel
 * clears them and starts the download, LoadThePhoto arms the stage and enters WatchingPhase, and
 * onTimeUp shuffles the questions and asks the first. UserAnswer then asks another, goes back to
 * watching or starts CallComplete. Taps and timer messages that arrive in the wrong phase are
 * dropped by checks on these values.
 */
#include "games/puzzle/memories/GameMemo_Control.h"

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/frame/GameOverlay.h"
#include "games/puzzle/LevelListText.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "games/puzzle/PuzzleTerms.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

GameMemo_Control::GameMemo_Control()
    : PuzzleStageFrame(kGameId, PuzzleFrameDef{.waitsExtraFrame = false}) {}
GameMemo_Control::~GameMemo_Control() = default;

void GameMemo_Control::Awake() {
    PuzzleStageFrame::Awake();
    // The handler makes onTimeUp reachable by message name, besides the direct call from
    // ClickSkipWatching.
    RegisterMessage("onTimeUp", [this](const rt::MessageArg&) { onTimeUp(); });
}

void GameMemo_Control::InitThings() {
    myLang = MyUtilities::GetSaveInt(MyConstant::_LANG_Key, 0);
    // The saved number indexes _LANG_Names below, so a value outside the table falls back to
    // language 0.
    if (myLang < 0 || myLang >= MyConstant::kLanguageCount) myLang = 0;
    rdQuestionArray = {0, 1, 2, 3, 4};
    _AnswerOptions->soundOnAnswer = true;
    _AnswerOptions->_EVAnswerCorrect.AddListener([this] { UserAnswer(true); });
    _AnswerOptions->_EVAnswerWrong.AddListener([this] { UserAnswer(false); });
    // The onTimeUp handler from Awake is registered on this controller, so the timer is given this
    // controller's node.
    _TIMER->theControl = &node();
    const std::string file = MemoLevelList::FileFor(MyConstant::_LANG_Names[size_t(myLang)]);
    // If the file can't be read, levels_ stays as it was constructed. Problems found in a readable
    // file are logged and the list is still used.
    if (auto text = ReadLevelText(file)) {
        levels_ = MemoLevelList(*text, MyConstant::_PuzzleLevelAmount[kGameId], file);
        for (const std::string& problem : levels_.Problems()) rt::LogWarning(problem);
    }
    AllContainerToHide();
}

// Gives null while no question is up and also when the index lies beyond the stage's entries: with
// four entries, index 4 gives null. Callers have to check.
const MemoEntry* GameMemo_Control::CurrentEntry() const {
    if (asked_ < 0 || asked_ >= int(stage_.entries.size())) return nullptr;
    return &stage_.entries[size_t(asked_)];
}

void GameMemo_Control::LoadANewLevel() {
    NextStageSerial();
    AllContainerToHide();
    // Cleared ahead of the early return below, so a stage that can't be taken leaves no answer or
    // skip active from the one before.
    armed_ = watching_ = false;
    asked_ = -1;
    _PlayUI->SetActive(true);
    _CTNWatch->SetActive(true);
    _CTNQuiz->SetActive(false);
    _TxtLevel->SetText(PuzzleTerms::StageLabel(_STAGE));
    ShowStageHeaders();
    if (!TakeStage(levels_.Stage(_STAGE), stage_)) return;
    StartPhotoDownload();
}

void GameMemo_Control::StartPhotoDownload() {
    // Drops the previous stage's texture, so a failed download can't leave it behind for the
    // completion panel.
    picture_.reset();
    RunPhotoSequence(LoadThePhoto());
}

void GameMemo_Control::RestartPhotoDownload() {
    StartPhotoDownload();
}

rt::Routine GameMemo_Control::LoadThePhoto() {
    _LoadingPhotoBack->SetActive(true);
    _CountdownGroup->SetActive(false);
    _Photo->node().SetActive(false);
    auto photo = std::make_shared<PuzzlePhoto>();
    co_await FetchPhoto(fNamePrefix + std::to_string(_STAGE) + MyConstant::_ExtensionJPG, photo);
    // Questions about a photo never seen would be guesses: the stage waits for the answer.
    if (!TakePhoto(*photo, _Photo, _LoadingPhotoBack)) co_return;
    // Kept beyond this routine because CallComplete shows the same texture again.
    picture_ = photo->texture;
    armed_ = true;
    WatchingPhase();
}

// Starts a series, both after loading and after a second wrong answer. Setting asked_ to -1 and
// watching_ to true makes UserAnswer ignore picks until onTimeUp has run.
void GameMemo_Control::WatchingPhase() {
    _CTNWatch->SetActive(true);
    _CTNQuiz->SetActive(false);
    wrongAnsweredCount = 0;
    questionCount = 0;
    asked_ = -1;
    watching_ = true;
    _CountdownGroup->SetActive(true);
    _TIMER->StartCountDown(timeToWatch);
}

void GameMemo_Control::ClickSkipWatching() {
    if (!watching_) return;
    // The timer is paused before moving on; should its message still arrive, onTimeUp finds
    // watching_ false and returns.
    _TIMER->onPause();
    onTimeUp();
}

void GameMemo_Control::onTimeUp() {
    if (!watching_) return;
    watching_ = false;
    // Shuffled for each series, so a repeated one need not ask in the same order.
    rdQuestionArray = RandomizeGlobal::ShuffleInt(rdQuestionArray);
    _CTNWatch->SetActive(false);
    _CTNQuiz->SetActive(true);
    MakeANewQuestion();
}

void GameMemo_Control::MakeANewQuestion() {
    if (questionCount >= int(rdQuestionArray.size())) return;
    asked_ = rdQuestionArray[size_t(questionCount)];
    const MemoEntry* e = CurrentEntry();
    if (!e) return;
    _TxtQuestion->SetText(e->question);
    _AnswerOptions->SetUpAnswers({e->correct, e->wrong[0], e->wrong[1], e->wrong[2]}, true);
    // Raised once the question is up, so while the player answers, the count includes the question
    // on screen.
    questionCount += 1;
}

// A series allows one wrong answer, which uses up a question like a right one. Right, right,
// wrong, right ends at the fourth question, so the five indices are enough.
void GameMemo_Control::UserAnswer(bool aCorrect) {
    if (!armed_ || watching_ || asked_ < 0) return;
    if (!aCorrect) {
        GameOverlay::LifeToChange(-1);
        wrongAnsweredCount += 1;
        if (wrongAnsweredCount >= 2)
            WatchingPhase();
        else
            MakeANewQuestion();
        return;
    }
    // Counts questions asked, not right answers: wrong, right, right completes the stage at the
    // third question with two right.
    if (questionCount >= requiredQuestion) {
        // Disarmed before the routine starts, so another tap during its half-second wait can't
        // complete the stage twice.
        armed_ = false;
        StartRoutine(CallComplete());
        return;
    }
    MakeANewQuestion();
}

rt::Routine GameMemo_Control::CallComplete() {
    // When saving reports false, the routine ends here and no completion panel appears.
    if (!SaveCompletedStageWithBonus()) co_return;
    co_await rt::WaitSeconds(0.5f);
    AllContainerToHide();
    GameOverlay::ShowTheInterstitial();
    co_await rt::WaitEndOfFrame();
    ShowPicture(_CPLPhoto, picture_);
    txtInfoAboutThePhoto->SetText(stage_.Info());
    ShowCompletionPanel();
    GameOverlay::PlaySoundApplause();
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedCoinManager(true);
}

void GameMemo_Control::ClickYoutube() {
    // The link belongs to the stage's entries, so without entries the button does nothing.
    if (!stage_.entries.empty()) OpenStageLink(stage_.Link());
}
