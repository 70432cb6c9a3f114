#pragma once
// The song wheel: each round the player spins a wheel whose six segments stand for 1 to 6
// seconds of listening; the segment that stops under the clock hand sets how long the round's
// song plays. Then the player names the song. A right answer scores a point and starts the next
// round; the first wrong answer replays the song from its start for two seconds and ends the
// game. No pause: the overlay shows its home button during play.
//
// A round's steps, one container each: spin (0) -> listen (1) -> quiz (2).
#include <vector>

#include "games/art/ArtGame.h"

class GameSongWheel_SpinItem;
class QuizOptions;
class SongMeter;
namespace rt {
class AudioPlayer;
class Button;
class Image;
class Text;
class UITriggerArea;
}  // namespace rt

// What the SongWheel scene's builder hands its controller.
struct SongWheelSceneData : virtual ArtSceneData {
    Handed<rt::Node> _CTNSpin{this, "_CTNSpin"};
    Handed<rt::Node> _CTNQuiz{this, "_CTNQuiz"};
    Handed<rt::Node> _CircleWheel{this, "_CircleWheel"};
    Handed<rt::Node> _CircleItems{this, "_CircleItems"};
    Handed<rt::Node> _BTNStartSpin{this, "_BTNStartSpin"};
    Handed<rt::UITriggerArea> _ClockHand{this, "_ClockHand"};
    Handed<rt::Image> _ListeningTimeProgress{this, "_ListeningTimeProgress"};
    Handed<rt::Button> _BTNListen{this, "_BTNListen"};
    Handed<QuizOptions> _OptionsManager{this, "_OptionsManager"};
    Handed<SongMeter> _SongMeter{this, "_SongMeter"};
    Handed<rt::Text> _TXTScore{this, "_TXTScore"};  // songs named so far, on the play screen
    Handed<rt::Node> _CTNListening{this, "_CTNListening"};
    std::vector<GameSongWheel_SpinItem*> _SpinItems;
    Handed<rt::Text> _ListeningInstruct{this, "_ListeningInstruct"};
};

class GameSongWheel_Control : public ArtGame, public SongWheelSceneData {
  public:
    static constexpr float kTurnSeconds = 1.5f;  // seconds per full turn of a spin
    static constexpr float kAfterSpin = 1;
    static constexpr float kAfterListen = 0.5f;
    static constexpr float kAfterAnswer = 0.5f;
    static constexpr float kReplayOnWrong = 2;
    static constexpr float kSnippetTail = 2;

    GameSongWheel_Control() : ArtGame() {}

    int _SCORE = 0;
    int _ROUND = 0;
    int _StepOfPlay = 0;
    int _CHOSEN_SONG = -1;
    int _SpinnedDuration = 1;
    float stepOfItemAngle = 60;
    bool canClickPlayMusic = true;
    rt::AudioPlayer* mPlayers = nullptr;

    // The draws of the last spin: the wheel turns a segments and b full turns one way, the
    // segments c segments and d full turns the other way.
    struct Spin {
        int a = 0, b = 0, c = 0, d = 0;
        float Seconds() const { return kTurnSeconds * float(b > d ? b : d); }
    };
    Spin LastSpin() const { return lastSpin_; }

    void MakeANewGame() override;
    void AllContainerToHide() override;
    void ClickSpin();
    void ClickListenMusic();
    void UserAnswer(bool crr);
    void ImOnThisID(int iID);
    void MakeGameOver();

  protected:
    void InitThings() override;

  private:
    void EnterStep();
    // The spin of a round, its song in the player.
    void ShowWheel(const std::shared_ptr<rt::AudioClip>& clip);
    void SetItemsChecking(bool on);
    rt::Routine RunSpin();
    rt::Routine RunListen();
    rt::Routine RunWhenAnswer(bool cra);

    Spin lastSpin_;
    bool spinning_ = false;
    bool answering_ = false;
};
