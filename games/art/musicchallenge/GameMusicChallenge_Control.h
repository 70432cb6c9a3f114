#pragma once
// The music challenge: six rounds; each round the player picks one of the six listening
// challenges not used yet in this game, hears the round's song in that challenge's distorted
// way, then has 20 seconds to name it. A right answer scores the bonus left, floor(seconds x 10),
// at most 200 a round and 1,200 a game; a wrong answer scores nothing and the game goes on. No
// pause: the overlay shows its home button and the score header during play.
//
// A round: challenge choice -> listening -> answering (bonus counting down) -> the song from its
// start for 3 s -> the next round, or the overlay's game-over panel after the sixth.
#include <array>
#include <vector>

#include "games/art/ArtGame.h"
#include "games/art/musicchallenge/GameMusicChallenge_Listen.h"

class QuizOptions;
class SongMeter;
namespace rt {
class Button;
class FadeGroup;
class Image;
class Text;
}  // namespace rt

// What the MusicChallenge scene's builder hands its controller.
struct MusicChallengeSceneData : virtual ArtSceneData {
    static constexpr int kRounds = GameMusicChallenge_Listen::kChallenges;
    Handed<QuizOptions> _OptionsManager{this, "_OptionsManager"};
    Handed<GameMusicChallenge_Listen> _ListenManager{this, "_ListenManager"};
    Handed<rt::Node> _RoundIntro{this, "_RoundIntro"};
    Handed<rt::Node> _RoundPlay{this, "_RoundPlay"};
    Handed<rt::Node> _AnswerContainer{this, "_AnswerContainer"};
    Handed<rt::Text> _RoundTxt{this, "_RoundTxt"};
    Handed<rt::Image> _FillBonus{this, "_FillBonus"};
    Handed<rt::Text> txtBonusPoint{this, "txtBonusPoint"};
    Handed<SongMeter> _SongMeter{this, "_SongMeter"};  // dances while the listener plays
    std::array<rt::Button*, kRounds> _ChallOBJs{};
};

class GameMusicChallenge_Control : public ArtGame, public MusicChallengeSceneData {
  public:
    static constexpr float kUsedAlpha = 0.3f;
    static constexpr float kHearAfterAnswer = 3;

    GameMusicChallenge_Control() : ArtGame() {}

    int roundCount = 0;
    int qCount = 0;
    int _SCORE = 0;
    int _BonusPoint = 0;
    std::array<bool, kRounds> avaiChallenges{};
    bool countingDownBonus = false;
    double _EndTimeBonus = 0;
    float _FullTimeBonus = 20;

    // floor(r x 10) in single precision: 17.65 s left gives 176.
    static int BonusFor(float secondsLeft);

    void MakeANewGame() override;
    void AllContainerToHide() override;
    void AChallengePick(int uPick);
    void FinishedListenning();
    void UserAnswer(bool crr);
    void MakeGameOver();
    void Update() override;

    bool Answering() const { return answering_; }

  protected:
    void InitThings() override;

  private:
    void StartRound();
    // The round with its song, once that is there.
    void ShowRound(int song, const std::shared_ptr<rt::AudioClip>& clip);
    rt::Routine RunAnswer(bool crr);
    void ShowBonus();

    bool picking_ = false;
    bool answering_ = false;
};
