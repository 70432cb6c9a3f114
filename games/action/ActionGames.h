#pragma once
namespace rt {
class Engine;
}
// Registers the scenes of the action games built so far ("GAME_0_0" ...).
void RegisterActionGames(rt::Engine& engine);
