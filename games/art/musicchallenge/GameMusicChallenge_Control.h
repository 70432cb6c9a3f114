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

class GameMusicChallenge_Control : public ArtGame {
  public:
    static constexpr int kRounds = GameMusicChallenge_Listen::kChallenges;
    static constexpr float kUsedAlpha = 0.3f;
    static constexpr float kHearAfterAnswer = 3;

    GameMusicChallenge_Control() : ArtGame() {}

    QuizOptions* _OptionsManager = nullptr;
    GameMusicChallenge_Listen* _ListenManager = nullptr;
    rt::Node* _RoundIntro = nullptr;
    rt::Node* _RoundPlay = nullptr;
    rt::Node* _AnswerContainer = nullptr;
    int roundCount = 0;
    int qCount = 0;
    int _SCORE = 0;
    int _BonusPoint = 0;
    rt::Text* _RoundTxt = nullptr;
    std::array<rt::Button*, kRounds> _ChallOBJs{};
    std::array<bool, kRounds> avaiChallenges{};
    bool countingDownBonus = false;
    double _EndTimeBonus = 0;
    float _FullTimeBonus = 20;
    rt::Image* _FillBonus = nullptr;
    rt::Text* txtBonusPoint = nullptr;
    SongMeter* _SongMeter = nullptr;  // dances while the listener plays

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
    rt::Routine RunAnswer(bool crr);
    void ShowBonus();

    bool picking_ = false;
    bool answering_ = false;

  protected:
    void NeedSceneData(SceneDataCheck& check) const override {
        ArtGame::NeedSceneData(check);
        check.Need("_OptionsManager", _OptionsManager);
        check.Need("_RoundIntro", _RoundIntro);
        check.Need("_RoundPlay", _RoundPlay);
        check.Need("_AnswerContainer", _AnswerContainer);
        check.Need("_RoundTxt", _RoundTxt);
        check.Need("_FillBonus", _FillBonus);
        check.Need("txtBonusPoint", txtBonusPoint);
        check.Need("_SongMeter", _SongMeter);
        check.Need("_ListenManager", _ListenManager);
    }
};
