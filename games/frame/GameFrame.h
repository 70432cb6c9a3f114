#pragma once
// The base of every game and challenge controller. The catalogue gives the frame its own row
// when the scene is built, so the game over, the stars and the missions count the game that
// runs, whoever opened its scene.
#include "core/GameInfo.h"
#include "runtime/core/Component.h"

class GameFrame : public rt::Component {
  public:
    // Called by the catalogue's scene registration after the builder, before the scene wakes.
    void SetGame(const GameInfo& game) { game_ = &game; }
    // The row of the scene's game; null in a scene built outside the catalogue.
    const GameInfo* Game() const { return game_; }

  protected:
    // Makes the frame's game the one being played (MyVari::_PlayingGameType/ID): its row's
    // identity, or the one given for a scene built outside the catalogue.
    void ClaimIdentity(GameType fallbackType, int fallbackId) const;
    // The row's identity; without a row, the one whoever opened the scene set stays.
    void ClaimIdentity() const;

  private:
    const GameInfo* game_ = nullptr;
};
