#pragma once
namespace rt {
class Engine;
}
// Registers the scenes of the art games built so far ("GAME_1_0" ...).
void RegisterArtGames(rt::Engine& engine);
