#pragma once
// One row of the game catalogue: what the app knows of a game or a weekly challenge. The rows
// are written once, in games/GameCatalogue.cpp; the layers below the games (the stars, the home
// menu, the missions, the overlay, the placeholders) read them here after the games have
// installed them at start.
#include <string>
#include <vector>

namespace rt {
class Node;
}

// The four categories of the home menu, then the weekly challenges. The value is the "type" of
// the scene names and stored keys ("GAME_1_6", "BEST_STAR_1_6").
enum class GameType { Action = 0, Art = 1, Puzzle = 2, Multi = 3, Challenge = 4 };
constexpr int kGameCategoryCount = 4;

// Scores at or above which one, two and three stars are earned.
struct StarThresholds {
    int one = 4, two = 8, three = 20;
};

using GameSceneBuilder = void (*)(rt::Node& sceneRoot);

struct GameInfo {
    GameType type = GameType::Action;
    int id = 0;
    std::string scene;                 // the scene's registered name
    GameSceneBuilder build = nullptr;  // null until the game exists: a "coming soon" scene
    std::string nameTerm;              // term of the game's name
    std::string icon;                  // picture under the content root
    StarThresholds stars;
    int levelCount = 0;         // stages of a stage game; the divisor of its home percentage
    std::string contentFolder;  // its folder of the content bucket, if it has one
    bool pausable = false;      // the overlay's pause button during play
    bool missionEligible = false;

    int Type() const { return int(type); }
    // "1_6": the game's part of scene names, stored keys and mission entries.
    std::string Key() const;
};

namespace game_catalogue {
// Makes the rows the app's table; the rows must outlive every reader (a static table).
void Install(const std::vector<GameInfo>& rows);
bool Installed();
const std::vector<GameInfo>& Rows();
// Null for an identity no row has.
const GameInfo* Find(GameType type, int id);
const GameInfo* Find(int type, int id);
const GameInfo* FindScene(const std::string& scene);
// The rows of one type, in id order.
std::vector<const GameInfo*> OfType(GameType type);
// The stars a score earns in the game of that identity (default thresholds for an unknown one).
int StarsFor(int type, int id, int score);
}  // namespace game_catalogue
