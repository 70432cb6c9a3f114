#pragma once
// Reverse song: the song plays backwards from its ninth second and the player names it before
// the question's countdown ends. Each question allows a second less than the one before (29 s
// for the first, never under 5 s) and is worth more. After any answer the song plays forwards
// from its start for 3 s; a right answer shows its points and opens the next question, a wrong
// answer or the end of a countdown ends the game. With pause: the overlay shows only its pause
// button during play.
//
// States: pre-game -> question open -> reveal (0.5 s, then 3 s of the song forwards) -> next
// question, or the overlay's game-over panel.
#include "games/art/ArtGame.h"

class QuizOptions;
class SongMeter;
class TimerControl;
namespace rt {
class AudioPlayer;
class Text;
}  // namespace rt

// What the ReverseSong scene's builder hands its controller.
struct ReverseSongSceneData : virtual ArtSceneData {
    Handed<TimerControl> _TIMER{this, "_TIMER"};
    Handed<QuizOptions> _OptionsManager{this, "_OptionsManager"};
    Handed<rt::Node> _CTNTimer{this, "_CTNTimer"};
    Handed<rt::Node> _CTNScore{this, "_CTNScore"};
    Handed<rt::Text> _TXTQuestion{this, "_TXTQuestion"};  // number of the question
    Handed<rt::Text> _TXTScore{this, "_TXTScore"};        // the running score on the play screen
    Handed<SongMeter> _SongMeter{this, "_SongMeter"};
    Handed<rt::Text> _TxtRoundScore{this, "_TxtRoundScore"};
    Handed<rt::Text> _TxtRoundBonus{this, "_TxtRoundBonus"};
    // backwards or forwards, over the song meter
    Handed<rt::Text> _TxtDirection{this, "_TxtDirection"};
};

class GameReveseSong : public ArtGame, public ReverseSongSceneData {
  public:
    static constexpr float kBackwardsFrom = 9;  // seconds into the song
    static constexpr float kBeforeReveal = 0.5f;
    static constexpr float kReveal = 3;

    GameReveseSong() = default;

    int _SCORE = 0;
    int qCount = 0;
    int pBaseForACorrect = 10;
    float tRoundLimit = 29;
    double tStartOfQuestion = 0;
    float tBonusCalculationBase = 30;
    bool _ImPlaying = false;
    rt::AudioPlayer* mPlayers = nullptr;

    // 30 - n seconds for question n, at least 5.
    static float TimeLimitFor(int n);
    // Bonus of a right answer t seconds (rounded up to a tenth) after the question opened:
    // floor((30 - t) x 10) in single precision under 30 s, else 0.
    static int BonusFor(float t, float base = 30);
    // Points of a right answer to question n: (10 + n) x 10 + the bonus.
    static int PointsFor(int n, float t);

    void Awake() override;
    void MakeANewGame() override;
    void AllContainerToHide() override;
    void UserAnswer(bool crr);
    void onTimeUp();
    void GameToPause() override;
    void GameToResume() override;
    void MakeGameOver();

    bool Revealing() const { return revealing_; }

  protected:
    void InitThings() override;

  private:
    void OpenQuestion();
    void ShowQuestion(int song, const std::shared_ptr<rt::AudioClip>& clip);
    void ShowDirection(bool forwards);
    rt::Routine RunAnswer(bool crr);

    bool revealing_ = false;
    bool over_ = true;
};
