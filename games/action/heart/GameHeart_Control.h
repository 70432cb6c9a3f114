#pragma once
// The Heart game: a pattern of one to three hearts lights up on the pattern board and the
// player copies it on the picker board, which spins from the fifth pattern on and later
// turns and reverses at random. Each copied pattern scores; a wrong tap costs 3 seconds of
// the 30-second clock, which starts with the first copied pattern.
#include <vector>

#include "games/action/ActionGame.h"

namespace rt {
class Button;
class Image;
class Text;
}  // namespace rt
class LiteMove_RotateFull;
class TimerControl;

// What the Heart scene's builder hands its controller.
struct HeartSceneData : virtual ActionSceneData {
    Handed<rt::Node>& _Instruction = _Pregame;
    Handed<rt::Node>& _PlayUI = _PlayGround;
    std::vector<rt::Node*> _SampleHearts;      // the pattern board, one heart per position
    std::vector<rt::Node*> _PLHearts;          // the player's board, one heart per position
    std::vector<rt::Button*> _BTNHeartPicker;  // button k calls UserPickAHeart(k)
    Handed<rt::Node> _PickerBoard{this, "_PickerBoard"};  // the board the spinner turns
    Handed<LiteMove_RotateFull> _RotatingScript{this, "_RotatingScript"};
    std::vector<rt::Image*> _CAvatars;  // the images that show the current member
    Handed<TimerControl> theTimer{this, "theTimer"};
    // played over the pattern board for a copied pattern
    Handed<rt::Node> _FXCorrect{this, "_FXCorrect"};
    float totalTime = 30;
    float penaltySeconds = 3;
};

class GameHeart_Control : public ActionGame, public HeartSceneData {
  public:
    GameHeart_Control();

    // --- state -------------------------------------------------------------------------------
    std::vector<int> _ChosenIDs;  // positions of the pattern not yet tapped
    int _HAmount = 0;
    std::vector<float> _RAngle;  // spin speeds (degrees per frame) to draw from
    float _NAngle = 0;
    std::vector<int> rdArray;
    int _AvaChangeCount = 0;
    bool canTap = false;

    void MakeANewGame() override;
    void CreatAQuestion();
    void UserPickAHeart(int k);
    void ChangeTheAvatar();
    void onTimeUp() override;
    // The member shown on the boards now.
    int CurrentMember() const { return currentMember_; }

  protected:
    void InitThings() override;

  private:
    rt::Routine RunNextQuestion();
    rt::Routine RunEnd();
    void PlayCorrectFX();
    int currentMember_ = -1;
};
