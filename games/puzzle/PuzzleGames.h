#pragma once
namespace rt {
class Engine;
}
// Registers the scenes of the puzzle games built so far ("GAME_2_0", "GAME_2_6").
void RegisterPuzzleGames(rt::Engine& engine);
