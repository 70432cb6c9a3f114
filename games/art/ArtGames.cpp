/*
 * Binds three scene builders to the names that MyVari gives for ids 0, 1 and 5, so the engine can
 * look those scenes up by name.
 */
#include "games/art/ArtGames.h"

#include "core/MyVari.h"
#include "games/art/musicchallenge/MusicChallengeScene.h"
#include "games/art/musicquiz/MusicQuizScene.h"
#include "games/art/songwheel/SongWheelScene.h"
#include "runtime/core/Engine.h"

void RegisterArtGames(rt::Engine& engine) {
    auto name = [](int id) { return MyVari::MiniGameSceneByID(1, id); };
    engine.RegisterScene(name(0), BuildMusicQuizScene);
    engine.RegisterScene(name(1), BuildMusicChallengeScene);
    engine.RegisterScene(name(5), BuildSongWheelScene);
}
