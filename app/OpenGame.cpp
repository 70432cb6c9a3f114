/*
 * Sets the identity before the scene is requested; a pair missing from the catalogue gets its
 * scene name from MyVari::MiniGameSceneByID instead.
 */
#include "app/OpenGame.h"

#include "app/sound/GoodiesManager.h"
#include "core/GameInfo.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"

void OpenGame(int type, int id) {
    MyVari::_PlayingGameType = type;
    MyVari::_PlayingGameID = id;
    if (GoodiesManager* g = GoodiesManager::Instance()) g->StopYourSong();
    const GameInfo* game = game_catalogue::Find(type, id);
    MyUtilities::ToAScene(game ? game->scene : MyVari::MiniGameSceneByID(type, id));
}
