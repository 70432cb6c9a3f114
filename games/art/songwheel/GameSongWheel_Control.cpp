/*
 * Runs the song wheel's rounds as a small state machine on _StepOfPlay. EnterStep hides the step
 * containers and prepares the current step; a click then starts a routine, which waits, sets the
 * next step and calls EnterStep again. The song stays in mPlayers for the whole round, so the spin
 * decides only how long it is heard. The flags spinning_, canClickPlayMusic and answering_,
 * together with the step number, keep a second tap from starting a second routine.
 */
#include "games/art/songwheel/GameSongWheel_Control.h"
#include "games/frame/GameSceneKit.h"

#include <algorithm>

#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/art/songwheel/GameSongWheel_SpinItem.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
void Show(rt::Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

void GameSongWheel_Control::InitThings() {
    LoadSongLibrary();
    // The index becomes the segment's id, so _SpinItems must be in clockwise order from the
    // 1-second segment.
    for (size_t i = 0; i < _SpinItems.size(); ++i)
        _SpinItems[i]->SetMeUp(int(i), _ClockHand, [this](int id) { ImOnThisID(id); });
    mPlayers = &CreatePlayer(true);
    _SongMeter->players = {mPlayers};
    _OptionsManager->soundOnAnswer = true;
    _OptionsManager->showTheCorrectAnswer = true;
    _OptionsManager->_EVAnswerCorrect.AddListener([this] { UserAnswer(true); });
    _OptionsManager->_EVAnswerWrong.AddListener([this] { UserAnswer(false); });
}

void GameSongWheel_Control::AllContainerToHide() {
    ArtGame::AllContainerToHide();
    Show(_CTNSpin, false);
    Show(_CTNListening, false);
    Show(_CTNQuiz, false);
}

void GameSongWheel_Control::MakeANewGame() {
    if (!Initialised()) return;
    StopPlay();
    // After a wrong answer the song is still playing under the game-over panel, so a new game has
    // to silence it.
    if (mPlayers) mPlayers->Stop();
    AllContainerToHide();
    GameOverlay::Show(kShowBackHome);
    Show(_PlayUI, true);
    _SCORE = 0;
    _ROUND = 0;
    spinning_ = answering_ = false;
    ReshuffleSongOrder();
    _StepOfPlay = 0;
    EnterStep();
}

void GameSongWheel_Control::ShowWheel(const std::shared_ptr<rt::AudioClip>& clip) {
    mPlayers->SetClip(clip);
    int next = _ROUND + 1;
    PrefetchSong(SongAtPosition(next));
    Show(_CTNSpin, true);
    Show(_BTNStartSpin, true);
    _CircleWheel->SetLocalRotation(0);
    _CircleItems->SetLocalRotation(0);
    // The segment that won the last round is still grown, because its exit was ignored once
    // checking was off.
    for (GameSongWheel_SpinItem* item : _SpinItems) item->ScaleMyRect(1);
    SetItemsChecking(false);
}

void GameSongWheel_Control::EnterStep() {
    Show(_CTNSpin, false);
    Show(_CTNListening, false);
    Show(_CTNQuiz, false);
    _TXTScore->SetText(std::to_string(_SCORE));
    switch (_StepOfPlay) {
        case 0: {
            _CHOSEN_SONG = SongAtPosition(_ROUND);
            mPlayers->SetClip(nullptr);  // lets the last song go before the next one is decoded
            spinning_ = false;
            // The wheel stays hidden until the song is delivered, so no spin can start without the
            // round's clip.
            WithSong(_CHOSEN_SONG, kShowBackHome, nullptr, [this](auto clip) { ShowWheel(clip); });
            break;
        }
        case 1: {
            Show(_CTNListening, true);
            std::string text = gamekit::GameText("Game/Guide_SongWheelDuration");
            // The guide text carries "1000" as a placeholder: after a draw of 3 those four
            // characters become "3". A text without it is shown unchanged.
            size_t at = text.find("1000");
            if (at != std::string::npos) text.replace(at, 4, std::to_string(_SpinnedDuration));
            _ListeningInstruct->SetText(text);
            _ListeningTimeProgress->SetFillAmount(1);
            canClickPlayMusic = true;
            _BTNListen->interactable = true;
            break;
        }
        default: {
            answering_ = false;
            _OptionsManager->SetUpAnswers(
                MyUtilities::MakeQuizOptionsFromArrayString(TitleOf(_CHOSEN_SONG), _LibSongs,
                                                            _OptionsManager->AmountOfOptions()),
                true);
            Show(_CTNQuiz, true);
            break;
        }
    }
}

void GameSongWheel_Control::SetItemsChecking(bool on) {
    for (GameSongWheel_SpinItem* item : _SpinItems) item->needChecking = on;
}

void GameSongWheel_Control::ImOnThisID(int iID) {
    _SpinnedDuration = iID + 1;
}

void GameSongWheel_Control::ClickSpin() {
    if (_StepOfPlay != 0 || spinning_) return;
    spinning_ = true;
    Show(_BTNStartSpin, false);
    SetItemsChecking(true);
    StartPlayRoutine(RunSpin());
}

// Only c and d decide the result; a and b turn the rim. With c = 1 and d = 5 the segments turn 60
// + 1800 = 1860 degrees, which brings segment 1 to the top, for 2 seconds of listening.
rt::Routine GameSongWheel_Control::RunSpin() {
    rt::Random& rng = rt::Random::Global();
    const int segments = std::max(1, int(_SpinItems.size()));
    Spin s;
    s.a = rng.Range(0, segments);
    s.b = rng.Range(4, 6);
    s.c = rng.Range(0, segments);
    s.d = rng.Range(4, 6);
    lastSpin_ = s;
    // Opposite ways, each more than four full turns, on the tweens' default easing.
    rt::tw::RotateTo(*_CircleWheel, -(stepOfItemAngle * float(s.a) + 360.0f * float(s.b)),
                     kTurnSeconds * float(s.b));
    rt::tw::RotateTo(*_CircleItems, stepOfItemAngle * float(s.c) + 360.0f * float(s.d),
                     kTurnSeconds * float(s.d));
    // Waits for the longer of the two turns: b = 4 and d = 5 take 6 and 7.5 seconds, so the wait
    // is 7.5.
    co_await rt::WaitSeconds(s.Seconds());

    // Freezes _SpinnedDuration: from here on, segments that meet the hand no longer report.
    SetItemsChecking(false);
    GameOverlay::PlaySoundCompletion();
    co_await rt::WaitSeconds(kAfterSpin);
    spinning_ = false;
    _StepOfPlay = 1;
    EnterStep();
}

void GameSongWheel_Control::ClickListenMusic() {
    if (_StepOfPlay != 1 || !canClickPlayMusic) return;
    canClickPlayMusic = false;
    _BTNListen->interactable = false;
    StartPlayRoutine(RunListen());
}

rt::Routine GameSongWheel_Control::RunListen() {
    if (auto clip = mPlayers->Clip()) {
        // A 30-second clip starts somewhere from 0 to 28; one shorter than two seconds starts at
        // 0.
        float latest = std::max(0.0f, float(clip->Length()) - kSnippetTail);
        mPlayers->SetTime(rt::Random::Global().Range(0.0f, latest));
        mPlayers->Play();
    }
    const float seconds = float(_SpinnedDuration);
    _ListeningTimeProgress->SetFillAmount(1);
    // Linear, so that the bar shows the time left truly: half full after 2 of 4 seconds.
    rt::tw::FillTo(*_ListeningTimeProgress, 0, seconds).SetEase(rt::Ease::Linear);
    co_await rt::WaitSeconds(seconds);
    mPlayers->Stop();
    co_await rt::WaitSeconds(kAfterListen);
    _StepOfPlay = 2;
    EnterStep();
}

void GameSongWheel_Control::UserAnswer(bool crr) {
    if (_StepOfPlay != 2 || answering_) return;
    // Stays set until the next quiz or a new game, so one question takes one answer.
    answering_ = true;
    StartPlayRoutine(RunWhenAnswer(crr));
}

rt::Routine GameSongWheel_Control::RunWhenAnswer(bool cra) {
    co_await rt::WaitSeconds(kAfterAnswer);
    if (cra) {
        _SCORE += 1;
        // Moves on to the next place in the shuffled order, the song ShowWheel has already
        // prefetched.
        _ROUND += 1;
        _StepOfPlay = 0;
        EnterStep();
        co_return;
    }
    // The song from its start, so the player hears what it was; it plays on under the
    // game-over panel.
    mPlayers->Stop();
    mPlayers->SetTime(0);
    mPlayers->Play();
    co_await rt::WaitSeconds(kReplayOnWrong);
    MakeGameOver();
}

void GameSongWheel_Control::MakeGameOver() {
    AllContainerToHide();
    GameOverlay::CallToShowGameOver(_SCORE);
}
