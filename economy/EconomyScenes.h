#pragma once
// The economy's entry points into the app: the "Unlock-Era" scene, and the extensions of the
// app shell (coin and life managers on the overlay, the missions tab of the home menu, today's
// missions for the game-over check). Call once at start-up, before the app registers its
// placeholder scenes and before the first home-menu opening.
namespace rt {
class Engine;
class Node;
}  // namespace rt

void RegisterEconomyScenes(rt::Engine& engine);
// The builder of "Unlock-Era".
void BuildUnlockScene(rt::Node& root);
