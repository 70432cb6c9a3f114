#include "games/frame/GameFrame.h"

#include "core/MyVari.h"

void GameFrame::ClaimIdentity(GameType fallbackType, int fallbackId) const {
    MyVari::_PlayingGameType = game_ ? game_->Type() : int(fallbackType);
    MyVari::_PlayingGameID = game_ ? game_->id : fallbackId;
}

void GameFrame::ClaimIdentity() const {
    if (game_) ClaimIdentity(game_->type, game_->id);
}
