#include "games/GameCatalogue.h"

#include <vector>

#include "core/MyConstant.h"
#include "games/action/drop/DropScene.h"
#include "games/action/duet/DuetScene.h"
#include "games/action/fly/FlyScene.h"
#include "games/action/heart/HeartScene.h"
#include "games/action/jumpy/JumpyScene.h"
#include "games/action/lane/LaneScene.h"
#include "games/action/planet/PlanetScene.h"
#include "games/action/round/RoundScene.h"
#include "games/action/updown/UpDownScene.h"
#include "games/action/ziczag/ZicZagScene.h"
#include "games/art/cocktail/CocktailScene.h"
#include "games/art/flipmusic/FlipMusicScene.h"
#include "games/art/musicchallenge/MusicChallengeScene.h"
#include "games/art/musicquiz/MusicQuizScene.h"
#include "games/art/reversesong/ReverseSongScene.h"
#include "games/art/sequence/SequenceScene.h"
#include "games/art/songwheel/SongWheelScene.h"
#include "games/frame/GameFrame.h"
#include "games/multi/MultiSongScene.h"
#include "games/multi/mvduel/MultiMVScene.h"
#include "games/multi/windowrace/MultiWindowScene.h"
#include "games/puzzle/diff/DiffScene.h"
#include "games/puzzle/jigsaw/JigsawScene.h"
#include "games/puzzle/memberwindow/MemberWindowScene.h"
#include "games/puzzle/memories/MemoriesScene.h"
#include "games/puzzle/mvscene/MVSceneScene.h"
#include "games/puzzle/nametag/NameTagScene.h"
#include "games/puzzle/songword/SongWordScene.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

namespace {

constexpr GameType kAction = GameType::Action, kArt = GameType::Art, kPuzzle = GameType::Puzzle,
                   kMulti = GameType::Multi, kChallenge = GameType::Challenge;

int Stages(int puzzle) {
    return MyConstant::_PuzzleLevelAmount[size_t(puzzle)];
}

// One row per game and weekly challenge. A row without a builder opens a "coming soon" scene.
// Scene, name term and icon follow the game's key unless a row gives its own (see Complete).
std::vector<GameInfo> Rows() {
    // clang-format off
    return {
        // Action: stars by score; the daily missions pick among the action and art games.
        {.type = kAction, .id = 0, .build = BuildRoundScene,  .stars = {2, 7, 14},    .missionEligible = true},
        {.type = kAction, .id = 1, .build = BuildDuetScene,   .stars = {5, 20, 40},   .missionEligible = true},
        {.type = kAction, .id = 2, .build = BuildDropScene,   .stars = {2, 6, 15},    .missionEligible = true},
        {.type = kAction, .id = 3, .build = BuildUpDownScene, .stars = {1, 6, 12},    .missionEligible = true},
        {.type = kAction, .id = 4, .build = BuildHeartScene,  .stars = {1, 6, 12},    .missionEligible = true},
        {.type = kAction, .id = 5, .build = BuildZicZagScene, .stars = {10, 40, 100}, .missionEligible = true},
        {.type = kAction, .id = 6, .build = BuildPlanetScene, .stars = {5, 30, 80},   .missionEligible = true},
        {.type = kAction, .id = 7, .build = BuildLaneScene,   .stars = {5, 25, 50},   .missionEligible = true},
        {.type = kAction, .id = 8, .build = BuildJumpyScene,  .stars = {10, 30, 80},  .missionEligible = true},
        {.type = kAction, .id = 9, .build = BuildFlyScene,    .stars = {5, 30, 70},   .missionEligible = true},
        // Art: two of them pause.
        {.type = kArt, .id = 0, .build = BuildMusicQuizScene,      .stars = {5, 100, 300},    .pausable = true, .missionEligible = true},
        {.type = kArt, .id = 1, .build = BuildMusicChallengeScene, .stars = {10, 120, 300},   .missionEligible = true},
        {.type = kArt, .id = 2, .build = BuildSequenceScene,       .stars = {10, 80, 200},    .missionEligible = true},
        {.type = kArt, .id = 3, .build = BuildCocktailScene,       .stars = {2, 10, 30},      .missionEligible = true},
        // Flip music scores at most 999 (400 + the seconds left of ten minutes): its third star
        // asks for a board cleared within 100 s.
        {.type = kArt, .id = 4, .build = BuildFlipMusicScene,      .stars = {400, 800, 900},  .missionEligible = true},
        {.type = kArt, .id = 5, .build = BuildSongWheelScene,      .stars = {2, 5, 10},       .missionEligible = true},
        {.type = kArt, .id = 6, .build = BuildReverseSongScene,    .stars = {10, 200, 1000},  .pausable = true, .missionEligible = true},
        // Puzzle: stages and the folder of their photos; the home menu shows a percentage.
        {.type = kPuzzle, .id = 0, .build = BuildDiffScene,         .levelCount = Stages(0), .contentFolder = "VYRGame/FindDifferences"},
        {.type = kPuzzle, .id = 1, .build = BuildMemberWindowScene, .levelCount = Stages(1), .contentFolder = "VYRGame/Puzzles"},
        {.type = kPuzzle, .id = 2, .build = BuildSongWordScene,     .levelCount = Stages(2)},
        {.type = kPuzzle, .id = 3, .build = BuildMemoriesScene,     .levelCount = Stages(3), .contentFolder = "VYRGame/Memories"},
        {.type = kPuzzle, .id = 4, .build = BuildMVSceneScene,      .levelCount = Stages(4), .contentFolder = "VYRGame/MVScene_2023"},
        {.type = kPuzzle, .id = 5, .build = BuildNameTagScene,      .levelCount = Stages(5), .contentFolder = "VYRGame/NameTag"},
        {.type = kPuzzle, .id = 6, .build = BuildJigsawScene,       .levelCount = Stages(6), .contentFolder = "VYRGame/JigsawPuzzle"},
        // Two players on one device.
        {.type = kMulti, .id = 0, .build = BuildMultiSongScene},
        {.type = kMulti, .id = 1, .build = BuildMultiMVScene},
        {.type = kMulti, .id = 2, .build = BuildMultiWindowScene},
        // Weekly challenges: the day's one opens from the missions tab.
        {.type = kChallenge, .id = 0},
        {.type = kChallenge, .id = 1},
        {.type = kChallenge, .id = 2},
        {.type = kChallenge, .id = 3},
        {.type = kChallenge, .id = 4},
        {.type = kChallenge, .id = 5},
        {.type = kChallenge, .id = 6},
    };
    // clang-format on
}

// The names every row shares unless it gives its own.
GameInfo Complete(GameInfo g) {
    bool challenge = g.type == GameType::Challenge;
    if (g.scene.empty())
        g.scene = challenge ? "WeeklyChallenge_" + std::to_string(g.id) : "GAME_" + g.Key();
    if (g.nameTerm.empty())
        g.nameTerm = challenge ? "App/WeeklyChallenge" : "App/GameName_" + g.Key();
    if (g.icon.empty())
        g.icon =
            challenge ? "PICTURES/TabIcon_Missions.png" : "PICTURES/GameIcon_" + g.Key() + ".png";
    return g;
}

}  // namespace

const std::vector<GameInfo>& GameCatalogue() {
    static const std::vector<GameInfo> table = [] {
        std::vector<GameInfo> rows;
        for (GameInfo& g : Rows()) rows.push_back(Complete(std::move(g)));
        return rows;
    }();
    return table;
}

void InstallGameCatalogue() {
    game_catalogue::Install(GameCatalogue());
}

void RegisterGameScenes(rt::Engine& engine) {
    InstallGameCatalogue();
    for (const GameInfo& game : GameCatalogue()) {
        if (!game.build) continue;
        engine.RegisterScene(game.scene, [&game](rt::Node& root) {
            game.build(root);
            // Every frame of the scene learns its game before anything in the scene wakes.
            std::vector<GameFrame*> frames;
            root.GetInChildren(frames);
            for (GameFrame* f : frames) f->SetGame(game);
        });
    }
}
