/*
 * Runs a game of naming songs played backwards. OpenQuestion asks for a song and ShowQuestion
 * starts it with its options and countdown; then either UserAnswer or onTimeUp closes the
 * question. An answer starts the RunAnswer routine, which leads back to OpenQuestion or on to
 * MakeGameOver. _ImPlaying is the gate between them: whichever of answer and timeout comes first
 * clears it, and the other is then ignored.
 */
#include "games/art/reversesong/GameReveseSong.h"

#include <algorithm>
#include <cmath>

#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

// Question 1 gets 29 s, question 25 reaches the floor of 5 s and later ones stay there.
float GameReveseSong::TimeLimitFor(int n) {
    return std::max(5.0f, 30.0f - float(n));
}

// At t = 4.5 this gives 25.5 x 10 = 255; at t = 30 or later it gives 0, so the bonus is not
// negative.
int GameReveseSong::BonusFor(float t, float base) {
    if (t >= base) return 0;
    // Each step in single precision, as the music quiz's speed bonus.
    const float left = base - t;
    const float tenths = left * 10.0f;
    return int(std::floor(tenths));
}

int GameReveseSong::PointsFor(int n, float t) {
    return (10 + n) * 10 + BonusFor(t);
}

void GameReveseSong::Awake() {
    ArtGame::Awake();
    RegisterMessage("onTimeUp", [this](const rt::MessageArg&) { onTimeUp(); });
}

void GameReveseSong::InitThings() {
    LoadSongLibrary();
    mPlayers = &CreatePlayer(true);
    _SongMeter->players = {mPlayers};
    _OptionsManager->soundOnAnswer = false;
    _OptionsManager->showTheCorrectAnswer = true;
    _OptionsManager->_EVAnswerCorrect.AddListener([this] { UserAnswer(true); });
    _OptionsManager->_EVAnswerWrong.AddListener([this] { UserAnswer(false); });
    // Points the timer at this controller's node, where Awake registered the onTimeUp message.
    _TIMER->theControl = &node();
}

void GameReveseSong::AllContainerToHide() {
    ArtGame::AllContainerToHide();
    _CTNScore->SetActive(false);
}

void GameReveseSong::MakeANewGame() {
    if (!Initialised()) return;
    StopPlay();
    if (mPlayers) mPlayers->Stop();
    AllContainerToHide();
    _SCORE = 0;
    qCount = 0;
    _ImPlaying = false;
    ClearPause();
    revealing_ = false;
    // over_ starts out true, so before the first game GameToPause and MakeGameOver do nothing.
    over_ = false;
    ReshuffleSongOrder();
    _TXTScore->SetText("0");
    _PlayUI->SetActive(true);
    GameOverlay::Show(kShowPause);
    OpenQuestion();
}

void GameReveseSong::ShowDirection(bool forwards) {
    _TxtDirection->SetText(forwards ? gamekit::GameText("Game/ReverseSong_Forwards")
                                    : gamekit::GameText("Game/ReverseSong_Backwards"));
}

void GameReveseSong::OpenQuestion() {
    _CTNScore->SetActive(false);
    _CTNTimer->SetActive(true);
    revealing_ = false;

    // Here qCount is still the zero-based position of the next song. ShowQuestion then raises it,
    // making it the question's number: position 0 becomes question 1, and position 1 is
    // prefetched.
    const int song = SongAtPosition(qCount);
    mPlayers->SetClip(nullptr);  // lets the last song go before the next one is decoded
    // The question's clock starts with the song, so none is held while it downloads.
    WithSong(song, kShowPause, nullptr, [this, song](auto clip) { ShowQuestion(song, clip); });
}

void GameReveseSong::ShowQuestion(int song, const std::shared_ptr<rt::AudioClip>& clip) {
    mPlayers->SetClip(clip);
    // Pitch -1 runs the song backwards, so it has to start from a point inside the song instead of
    // at 0.
    mPlayers->SetPitch(-1);
    mPlayers->SetTime(kBackwardsFrom);
    // Without a clip nothing plays, but the question still opens with its options and countdown.
    if (mPlayers->Clip()) mPlayers->Play();
    ShowDirection(false);

    _OptionsManager->SetUpAnswers(MyUtilities::MakeQuizOptionsFromArrayString(
                                      TitleOf(song), _LibSongs, _OptionsManager->AmountOfOptions()),
                                  true);
    _ImPlaying = true;
    qCount += 1;
    tRoundLimit = TimeLimitFor(qCount);
    _TIMER->StartCountDown(tRoundLimit);
    tStartOfQuestion = rt::Time().time;
    _TXTQuestion->SetText(std::to_string(qCount));
    int next = qCount;
    PrefetchSong(SongAtPosition(next));
}

void GameReveseSong::UserAnswer(bool crr) {
    if (!_ImPlaying) return;
    // Cleared before the routine starts, so a second tap or a timeout during the reveal has no
    // effect.
    _ImPlaying = false;
    StartPlayRoutine(RunAnswer(crr));
}

rt::Routine GameReveseSong::RunAnswer(bool crr) {
    const int n = qCount;
    // Measured before the waits, so the reveal does not count. An answer after 4.42 s counts as
    // 4.5: on question 3 it earns 130 + 255 = 385.
    const float t = MyUtilities::AFloatToCeil(float(rt::Time().time - tStartOfQuestion), 1);
    _TIMER->onPause();
    mPlayers->Stop();
    ForgetPausedSong();
    revealing_ = true;
    // Game time that a pause does not count: the reveal waits for the game.
    auto wait = [this](double seconds) {
        // The remaining time is shared, so it persists between calls of the condition and across
        // copies of it. The small tolerance below absorbs rounding from adding up frame times.
        auto left = std::make_shared<double>(seconds);
        return rt::WaitUntil([this, left] {
            if (!Paused()) *left -= rt::Time().deltaTime;
            return *left <= 1e-6;
        });
    };
    co_await wait(kBeforeReveal);

    mPlayers->SetPitch(1);
    mPlayers->SetTime(0);
    mPlayers->Play();
    ShowDirection(true);
    if (crr) {
        // PointsFor uses the default base of 30, so points - bonus equals the base points while
        // tBonusCalculationBase is also 30.
        const int bonus = BonusFor(t, tBonusCalculationBase);
        const int points = PointsFor(n, t);
        _SCORE += points;
        // The points this question added (the base grows with the question number).
        _TxtRoundScore->SetText(gamekit::GameText("Common/Score") + ": " +
                                std::to_string(points - bonus));
        _TxtRoundBonus->SetText(gamekit::GameText("Common/Bonus") + ": " + std::to_string(bonus));
        _CTNScore->SetActive(true);
        _CTNTimer->SetActive(false);
        _TXTScore->SetText(std::to_string(_SCORE));
        GameOverlay::ShowScoreHeaderValue(_SCORE);
        co_await wait(kReveal);
        OpenQuestion();
    } else {
        co_await wait(kReveal);
        MakeGameOver();
    }
}

void GameReveseSong::onTimeUp() {
    if (!_ImPlaying) return;
    _ImPlaying = false;
    // A timeout skips the reveal, so the options are locked here before the game ends.
    _OptionsManager->canClick = false;
    MakeGameOver();
}

void GameReveseSong::MakeGameOver() {
    // Lets the ending run once per game; MakeANewGame arms it again.
    if (over_) return;
    over_ = true;
    _ImPlaying = false;
    ClearPause();
    revealing_ = false;
    if (mPlayers) mPlayers->Stop();
    AllContainerToHide();
    GameOverlay::CallToShowGameOver(_SCORE);
}

void GameReveseSong::GameToPause() {
    if (!over_) PauseSongAndClock(mPlayers, _TIMER);
}

void GameReveseSong::GameToResume() {
    // The countdown runs only while a question is open; after an answer it stays paused.
    ResumeSongAndClock(mPlayers, _TIMER, _ImPlaying);
}
