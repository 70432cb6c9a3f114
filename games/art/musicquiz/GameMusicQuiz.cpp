/*
 * Runs a title-guessing game against one clock. MakeANewGame clears the state and opens the first
 * question; OpenQuestion fetches a song, ShowQuestion plays it from a random point, and UserAnswer
 * starts the routine RunAnswer, which scores and then either opens the next question or ends the
 * game. The ending runs through StartGameOver and the row-by-row results list to
 * ClickShowGameOver. phase_ decides which calls count at a given moment, and the four _LOG_ lists
 * hold the answers by question index for the results.
 */
#include "games/art/musicquiz/GameMusicQuiz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "games/art/SongMeter.h"
#include "games/art/musicquiz/MQuizItem.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"

// A right answer after 2 s of 5 gets 20 + 30 = 50 points; at or past the limit it gets the plain
// 20.
int GameMusicQuiz::PointsFor(bool crr, float t, float limit) {
    if (!crr) return 0;
    if (t >= limit) return 20;
    // Each step rounded to single precision (the build keeps float arithmetic in float and
    // does not fuse the two steps): 3.4 s gives 35, not 36.
    const float left = limit - t;
    const float tenths = left * 10.0f;
    return 20 + int(std::floor(tenths));
}

std::string GameMusicQuiz::TimeText(float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(t));
    return buf;
}

void GameMusicQuiz::Awake() {
    ArtGame::Awake();
    RegisterMessage("onTimeUp", [this](const rt::MessageArg&) { onTimeUp(); });
    RegisterMessage("MakeGameOver", [this](const rt::MessageArg&) { MakeGameOver(); });
}

void GameMusicQuiz::AllContainerToHide() {
    ArtGame::AllContainerToHide();
    _PerformanceCTN->SetActive(false);
}

void GameMusicQuiz::InitThings() {
    LoadSongLibrary();
    mPlayers = &CreatePlayer(true);
    _SongMeter->players = {mPlayers};
    _OptionsManager->soundOnAnswer = false;
    _OptionsManager->showTheCorrectAnswer = true;
    _OptionsManager->_EVAnswerCorrect.AddListener([this] { UserAnswer(true); });
    _OptionsManager->_EVAnswerWrong.AddListener([this] { UserAnswer(false); });
    // Points the clock at this node, where Awake registered the onTimeUp and MakeGameOver
    // handlers.
    theTimer->theControl = &node();
    for (size_t i = 0; i < size_t(kPoolRows); ++i) RowAt(i);
}

MQuizItem& GameMusicQuiz::RowAt(size_t i) {
    // The pool grows past its first 80 rows: a long game keeps every answer on the list.
    while (_PoolResulItem.size() <= i) {
        MQuizItem& row = _PRFResultItem(*_CTNPoolResul);
        row.node().SetActive(false);
        _PoolResulItem.push_back(&row);
    }
    return *_PoolResulItem[i];
}

void GameMusicQuiz::ReturnRowsToPool() {
    // Rows are reused from game to game, so they are hidden and moved back, not destroyed.
    for (MQuizItem* row : _PoolResulItem) {
        row->node().SetActive(false);
        if (row->node().Parent() != _CTNPoolResul) row->node().SetParent(*_CTNPoolResul, false);
    }
}

void GameMusicQuiz::MakeANewGame() {
    if (!Initialised()) return;
    // Stops the last game's routines first; one left waiting could open a question or add a row in
    // the new game.
    StopPlay();
    if (mPlayers) mPlayers->Stop();
    AllContainerToHide();
    GameOverlay::HideAll();

    _SCORE = 0;
    qCount = 0;
    _ImPlaying = false;
    // Left set, it would end the new game after its first right answer.
    timeUpPending_ = false;
    ClearPause();
    theTimer->MyDisplayReset(totalTime);
    ReshuffleSongOrder();
    ReturnRowsToPool();
    _LOG_SongName.clear();
    _LOG_TimeTook.clear();
    _LOG_Correction.clear();
    _LOG_ScoreGet.clear();
    ShowRunningScore();

    _PlayUI->SetActive(true);
    GameOverlay::Show(kShowPause);
    // The clock first: a song still downloading holds it until the question opens.
    theTimer->StartCountDown(totalTime);
    OpenQuestion();
}

void GameMusicQuiz::OpenQuestion() {
    const int song = SongAtPosition(qCount);
    mPlayers->SetClip(nullptr);  // lets the last song go before the next one is decoded
    // Set before WithSong, whose callback moves on to Question. While it holds, onTimeUp,
    // GameToPause and MakeGameOver do nothing.
    phase_ = Phase::Loading;
    WithSong(song, kShowPause, theTimer, [this, song](auto clip) { ShowQuestion(song, clip); });
}

void GameMusicQuiz::ShowQuestion(int song, const std::shared_ptr<rt::AudioClip>& clip) {
    const std::string& title = TitleOf(song);
    // Logged when the question opens, so this list can be one longer than the other three; the
    // results loop therefore counts _LOG_Correction.
    _LOG_SongName.push_back(title);
    mPlayers->SetClip(clip);
    if (clip) {
        // A 30 s clip starts somewhere from 0 to 28 s; one shorter than 2 s starts at 0.
        float latest = std::max(0.0f, float(clip->Length()) - kSnippetTail);
        mPlayers->SetTime(rt::Random::Global().Range(0.0f, latest));
        mPlayers->Play();
    }

    _OptionsManager->SetUpAnswers(MyUtilities::MakeQuizOptionsFromArrayString(
                                      title, _LibSongs, _OptionsManager->AmountOfOptions()),
                                  true);
    _ImPlaying = true;
    phase_ = Phase::Question;
    // From here qCount is the position of the next song: in the first question it becomes 1, and
    // position 1 is prefetched.
    qCount += 1;
    _QStartTime = rt::Time().time;
    int next = qCount;
    PrefetchSong(SongAtPosition(next));
    _TXTQuestion->SetText(std::to_string(_LOG_SongName.size()));
}

void GameMusicQuiz::ShowRunningScore() {
    _TXTScore->SetText(std::to_string(_SCORE));
}

void GameMusicQuiz::UserAnswer(bool crr) {
    if (!_ImPlaying) return;
    // Cleared at once, so a second answer to the same question is ignored.
    _ImPlaying = false;
    phase_ = Phase::AnswerPause;
    StartPlayRoutine(RunAnswer(crr));
}

rt::Routine GameMusicQuiz::RunAnswer(bool crr) {
    mPlayers->Stop();
    ForgetPausedSong();
    _LOG_Correction.push_back(crr);
    // Rounded up to a tenth before scoring, so points and listed time agree: 3.32 s counts as 3.4
    // and a right answer gets 35.
    const float t = MyUtilities::AFloatToCeil(float(rt::Time().time - _QStartTime), 1);
    _LOG_TimeTook.push_back(TimeText(t));
    const int points = PointsFor(crr, t, bonusLimitTimeOnAnswer);
    _SCORE += points;
    _LOG_ScoreGet.push_back(points);
    ShowRunningScore();

    co_await rt::WaitSeconds(kAnswerPause);
    // A pause taken during the answer pause holds the next question until the game resumes.
    if (Paused()) co_await rt::WaitUntil([this] { return !Paused(); });

    GameOverlay::ShowScoreHeaderValue(_SCORE);
    // A wrong answer, or a clock that ran out during the pause, ends the game.
    if (crr && !timeUpPending_)
        OpenQuestion();
    else
        StartGameOver();
}

void GameMusicQuiz::onTimeUp() {
    if (phase_ == Phase::Question)
        StartGameOver();
    else if (phase_ == Phase::AnswerPause)
        // No question is open to end: the game ends when the answer pause is over.
        timeUpPending_ = true;
}

void GameMusicQuiz::MakeGameOver() {
    if (phase_ != Phase::Question && phase_ != Phase::AnswerPause) return;
    // Ends a RunAnswer still waiting, which would otherwise go on to open a question or end the
    // game a second time.
    StopPlay();
    StartGameOver();
}

void GameMusicQuiz::StartGameOver() {
    _ImPlaying = false;
    phase_ = Phase::Results;
    _OptionsManager->canClick = false;
    StartPlayRoutine(RunShowGameOver());
}

rt::Routine GameMusicQuiz::RunShowGameOver() {
    mPlayers->Stop();
    ClearPause();
    AllContainerToHide();
    GameOverlay::HideAll();
    theTimer->onPause();
    co_await rt::WaitSeconds(kResultsDelay);

    // Hidden until the last row is in: ten rows take 3 s at 0.3 s each.
    _BTNShowGameOver->SetActive(false);
    _PerformanceCTN->SetActive(true);
    rt::ScrollView* scroll = _CTNResultScrollContent->GetInParent<rt::ScrollView>();
    if (scroll) scroll->ScrollToTop();
    // Only answered questions: one left open when the clock ran out has no row.
    for (size_t i = 0; i < _LOG_Correction.size(); ++i) {
        co_await rt::WaitSeconds(kRowInterval);
        MQuizItem& row = RowAt(i);
        row.ShowSetUp(_LOG_SongName[i], _LOG_Correction[i], _LOG_TimeTook[i],
                      std::to_string(_LOG_ScoreGet[i]));
        row.node().SetActive(true);
        row.node().SetParent(*_CTNResultScrollContent, false);
        // Follow the newest row.
        if (auto* layout = _CTNResultScrollContent->Get<rt::VerticalLayout>()) layout->Rebuild();
        // Comes after the rebuild, so the bottom is worked out with the new row counted in.
        if (scroll) scroll->SetNormalizedPosition({0, 0});
    }
    _BTNShowGameOver->SetActive(true);
}

void GameMusicQuiz::ClickShowGameOver() {
    if (phase_ != Phase::Results) return;
    // Leaving Results makes a second click do nothing.
    phase_ = Phase::Over;
    _PerformanceCTN->SetActive(false);
    GameOverlay::CallToShowGameOver(_SCORE);
}

void GameMusicQuiz::GameToPause() {
    // Pausing during the answer pause is allowed: RunAnswer waits for the resume before going on.
    if (phase_ != Phase::Question && phase_ != Phase::AnswerPause) return;
    PauseSongAndClock(mPlayers, theTimer);
}

void GameMusicQuiz::GameToResume() {
    ResumeSongAndClock(mPlayers, theTimer);
}

std::vector<MQuizItem*> GameMusicQuiz::ShownRows() const {
    std::vector<MQuizItem*> out;
    for (auto& c : _CTNResultScrollContent->Children())
        if (c->ActiveSelf())
            if (auto* row = c->Get<MQuizItem>()) out.push_back(row);
    return out;
}
