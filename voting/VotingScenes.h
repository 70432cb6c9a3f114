#pragma once
// The voting tournament's scene, "VotingTournament".
namespace rt {
class Engine;
class Node;
}  // namespace rt

void BuildVotingScene(rt::Node& root);
void RegisterVotingScenes(rt::Engine& engine);
