#pragma once
// The Planet game: a member hops upward from planet to planet. A planet the member lands on
// starts spinning and carries it round; a tap launches it straight out along the planet's
// pointer. Leaving the screen, or landing on a skull planet, ends the game; the score is the
// height reached.
#include <functional>
#include <vector>

#include "core/FXTemplate.h"
#include "games/action/ActionGame.h"

namespace rt {
class SpriteRenderer;
}
class GamePlanet_Planet;

// What the Planet scene's builder hands its controller.
struct PlanetSceneData : virtual ActionSceneData {
    Handed<rt::Node> _PalanetsContainer{this, "_PalanetsContainer"};
    std::function<void(rt::Node&, GamePlanet_Planet&)> _PRFPlanet;  // builds one planet
    std::vector<rt::Color> _CLRForPlanets;  // entry 0: the skull planets' colour
    Handed<rt::Node> _CHA_OBJ{this, "_CHA_OBJ"};
    Handed<rt::SpriteRenderer> _CHA_Avatar{this, "_CHA_Avatar"};
    float avatarSize = 1;  // world units of the picture before the player's scale
    FXTemplate _DieFX;
    rt::Vec2 _CHA_JumpVector{0, 6};
    float _CHA_ScaleFree = 0.1f;
    float _CHA_ScaleLanded = 0.9f;
};

class GamePlanet_Control : public ActionGame, public PlanetSceneData {
  public:
    GamePlanet_Control();

    static constexpr float _DuraForAvatarToScale = 0.6f;  // the landing animation
    static constexpr int _AmountOfPool = 30;

    // --- state -------------------------------------------------------------------------------
    bool _JumpAble = false;
    bool _Flying = false;
    std::vector<GamePlanet_Planet*> _PoolBlock;
    rt::Vec2 _PForTheBlock{0, 1};
    int _SpawnCounter = 0;
    int _PickedAVATAR = 0;
    GamePlanet_Planet* landedOn = nullptr;

    void MakeANewGame() override;
    void PutAPlanetOn(GamePlanet_Planet& thatPLANET, bool theFirstOne);
    void LaunchTheBall(bool fromAPlanet);
    void APlanetLanded(GamePlanet_Planet& planet);
    using ActionGame::YouFailed;
    void YouFailed(bool bySkull);
    float PlayerHeight() const;
    void Update() override;
    void LateUpdate() override;
    // The height reached, rounded down (what the game over shows).
    int FinalScore() const override;

  protected:
    void InitThings() override;
    void StopPlay() override;

  private:
    rt::Routine RunAnimationLand();
};
