#pragma once
// The Round game: members sit on a spinning wheel, a hand spins the other way, and the
// player taps when the hand points at the member whose name is shown. 30 seconds; each
// right tap scores, speeds the wheel up and may reverse it; the wheel grows from 3 to 6
// members at scores 2, 4 and 7. A wrong tap ends the game.
#include <array>
#include <string>
#include <vector>

#include "games/action/ActionGame.h"

namespace rt {
class Rigidbody2D;
class Text;
}  // namespace rt
class GameRoundCharacter;
class TimerControl;

// What the Round scene's builder hands its controller.
struct RoundSceneData : virtual ActionSceneData {
    static constexpr int kSlots = 6;
    std::array<GameRoundCharacter*, kSlots> _Characters{};
    std::array<rt::Node*, kSlots> _MemCircles{};          // holder k is turned to 360 / n * k
    Handed<rt::Node> _MemGroup{this, "_MemGroup"};        // the wheel, scaled for the grow effect
    Handed<rt::Node> _ClockCircle{this, "_ClockCircle"};  // the hand
    Handed<rt::Rigidbody2D> _BodyMems{this, "_BodyMems"};
    Handed<rt::Rigidbody2D> _BodyClock{this, "_BodyClock"};
    Handed<rt::Text> _OrderText{this, "_OrderText"};
    Handed<TimerControl> theTimer{this, "theTimer"};
    float totalTime = 30;
    float _FORCE_Ori = 90;
    float _FORCE_Max = 180;
    float _FORCE_Vari = 15;
    int _AmountMinimum = 3;
    int _AmountMaximum = 6;
    float fxTime = 0.2f;
};

class GameRoundControl : public ActionGame, public RoundSceneData {
  public:
    GameRoundControl();

    // --- state -------------------------------------------------------------------------------
    float _FORCE_Current = 90;
    int currentAmount = 3;
    std::vector<int> rdArray;
    int currentMemOrder = -1;
    // Member under the hand; -1 none, 100 before any contact.
    int _CurrentPointingID = 100;
    bool clWise = true;
    bool canTap = false;
    bool& wePlaying = _ImPlaying;

    void MakeANewGame() override;
    void ClickStartGame();
    void RemixCharacter();
    void OrderAMember();
    void ArrangeMemsCircle();
    void RotateThem();
    void StopCircles();
    void TapOnScreen();
    void TurnItemToCheck(bool toCheck);
    void GainSpeed();
    void ReverseRotate();
    void onTimeUp() override;
    void Update() override;

  protected:
    void InitThings() override;
    void StopPlay() override;

  private:
    rt::Routine ASuccesTap();
};
