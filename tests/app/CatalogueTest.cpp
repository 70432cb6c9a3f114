// The game catalogue: the home menu's rows, and the identity a game's scene claims.
#include <array>
#include <set>
#include <string>

#include "core/GameInfo.h"
#include "core/MyVari.h"
#include "games/GameCatalogue.h"
#include "games/frame/GameFrame.h"
#include "runtime/core/Node.h"
#include "tests/app/AppFixture.h"

namespace {

TEST(GameCatalogue, EveryCategoryCountsFromZeroAndNamesAreUnique) {
    InstallGameCatalogue();
    const int expected[] = {10, 7, 7, 3, 7};
    std::set<std::string> scenes;
    for (int type = 0; type < 5; ++type) {
        std::vector<const GameInfo*> rows = game_catalogue::OfType(GameType(type));
        ASSERT_EQ(int(rows.size()), expected[type]) << "type " << type;
        for (int id = 0; id < int(rows.size()); ++id) {
            EXPECT_EQ(rows[size_t(id)]->id, id) << "type " << type;
            EXPECT_TRUE(scenes.insert(rows[size_t(id)]->scene).second) << rows[size_t(id)]->scene;
        }
    }
    EXPECT_EQ(game_catalogue::Find(1, 5)->scene, "GAME_1_5");
    EXPECT_EQ(game_catalogue::Find(GameType::Challenge, 6)->scene, "WeeklyChallenge_6");
    EXPECT_EQ(game_catalogue::Find(2, 6)->levelCount, 126);
    EXPECT_EQ(game_catalogue::Find(0, 10), nullptr);
}

TEST_F(AppTest, AGameSceneClaimsItsOwnIdentityWhoeverOpenedIt) {
    const struct {
        const char* scene;
        int type, id;
    } cases[] = {{"GAME_0_3", 0, 3}, {"GAME_1_5", 1, 5}, {"GAME_2_6", 2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // As a script or a stale mission would leave it.
        MyVari::_PlayingGameType = 3;
        MyVari::_PlayingGameID = 2;
        engine->LoadSceneNow(c.scene);
        Frames(4);
        EXPECT_EQ(MyVari::_PlayingGameType, c.type);
        EXPECT_EQ(MyVari::_PlayingGameID, c.id);
    }
}

TEST_F(AppTest, EveryBuiltGameGetsTheSceneDataItsControllerNeeds) {
    for (const GameInfo& game : game_catalogue::Rows()) {
        if (!game.build) continue;
        SCOPED_TRACE(game.scene);
        engine->LoadSceneNow(game.scene);
        Frames(2);
        std::vector<GameFrame*> frames;
        Root().GetInChildren(frames);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]->Game(), &game);
        EXPECT_EQ(frames[0]->MissingSceneData(), std::vector<std::string>{});
    }
}

// A controller's shape: its category's frame holds the category's data, and the game's data
// extends that same struct, so the category's fields exist (and are checked) once.
struct CategoryData : virtual FrameSceneData {
    Handed<rt::Node> _PlayUI{this, "_PlayUI"};
    rt::Node* optional = nullptr;
};
struct CategoryFrame : virtual CategoryData {};
struct OneGameData : virtual CategoryData {
    OneGameData() { DoesWithout(_Pregame); }
    std::array<Handed<rt::Node>, 2> _Sides{{{this, "_Sides[0]"}, {this, "_Sides[1]"}}};
};
struct OneGame : CategoryFrame, OneGameData {};

TEST(SceneData, UnsetHandedFieldsAreNamedOnceInDeclarationOrder) {
    OneGame game;
    EXPECT_EQ(game.UnsetFields(), (std::vector<std::string>{"_PlayUI", "_Sides[0]", "_Sides[1]"}));
    rt::Node node("n");
    game._PlayUI = &node;
    game._Sides[1] = &node;
    EXPECT_EQ(game.UnsetFields(), std::vector<std::string>{"_Sides[0]"});
    // A copy (a list to walk over) holds the value and is checked nowhere.
    for (rt::Node* side : {game._PlayUI, game._Sides[1]}) EXPECT_EQ(side, &node);
    EXPECT_EQ(game.UnsetFields(), std::vector<std::string>{"_Sides[0]"});
}

struct PanelData : SceneData {
    Handed<rt::Node> _CTNWon{this, "_CTNWon"};
};

TEST(SceneData, APanelsUnsetFieldIsNamedUnderThePanel) {
    rt::Node node("n");
    PanelData left, right;
    left._CTNWon = &node;
    std::array<PanelData*, 3> panels{&left, &right, nullptr};  // a missing panel is its own field
    SceneDataCheck check;
    check.NeedPanels("_PLAYERs", panels);
    EXPECT_EQ(check.Missing(), std::vector<std::string>{"_PLAYERs[1]._CTNWon"});
}

// Every frame's scene data has its start layer; this scene's builder forgets it.
class FrameNeedingAStartLayer : public GameFrame {};

TEST_F(AppTest, AMissingSceneDataFieldIsReportedByNameWhenTheSceneWakes) {
    engine->RegisterScene("Forgetful", [](rt::Node& root) {
        root.AddChild("Control").Add<FrameNeedingAStartLayer>();
    });
    engine->LoadSceneNow("Forgetful");
    auto& frame = Find<FrameNeedingAStartLayer>();
    EXPECT_EQ(frame.MissingSceneData(), std::vector<std::string>{"_Pregame"});
    Frames(3);
    EXPECT_FALSE(frame.Initialised());  // its set-up would meet the missing node
}

}  // namespace
