/*
 * Opens each platform panel at two window sizes and measures where its named nodes ended up. SetUp
 * starts the engine at the parameter's size, each test brings a panel up and steps a frame,
 * ExpectLaidOut checks the geometry and Shot stores a picture. Panels are closed through the
 * driver before the next one is opened.
 */
#include <vector>

#include "PlatformFixture.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/InterstitialAd.h"
#include "runtime/platform/LeaderboardService.h"
#include "runtime/platform/RewardedAd.h"
#include "runtime/platform/ShareService.h"

using namespace rt;

// Every panel at the reference size and at the default window: named parts on screen, apart
// from each other, texts within their boxes. Screenshots land in the build tree for a look;
// the engine rasterises only from the first screenshot on (software drawing is slow).
class PanelLayoutTest : public PlatformTest, public ::testing::WithParamInterface<Vec2> {
  protected:
    void SetUp() override {
        // The base SetUp is not called, since it would only start another engine at a fixed size.
        StartEngine(int(GetParam().x), int(GetParam().y), false);
        shots = std::filesystem::path(VYR_TEST_BINARY_DIR) / "platform-shots";
        std::filesystem::create_directories(shots);
    }
    Rect RectOf(const std::string& name) {
        Node* n = engine->FindActiveNode(name);
        EXPECT_NE(n, nullptr) << name;
        if (!n) return {};
        // Corners 0 and 2 are opposite, with 0 the smaller in both directions, so their difference
        // is the size. This holds for upright nodes only.
        Vec2 c[4];
        n->WorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    void ExpectLaidOut(const std::vector<std::string>& names) {
        // Measured in canvas units, not window pixels.
        Vec2 canvas = engine->CanvasSize();
        // Runs parallel to `names`: entry i is the rectangle of names[i]. Comparing a new
        // rectangle with the earlier ones covers each pair once.
        std::vector<Rect> rects;
        for (auto& name : names) {
            Rect r = RectOf(name);
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.x + r.w, canvas.x + 0.01f) << name;
            EXPECT_LE(r.y + r.h, canvas.y + 0.01f) << name;
            // Best-fit texts are left out because they shrink to their box. For others the
            // preferred height may exceed the box by 1 unit of rounding.
            if (auto* t = engine->FindActiveNode(name)->Get<Text>(); t && !t->bestFit) {
                EXPECT_LE(t->PreferredHeight(), r.h + 1) << name << " overflows";
            }
            for (size_t i = 0; i < rects.size(); ++i)
                EXPECT_FALSE(rects[i].Overlaps(r)) << name << " overlaps " << names[i];
            rects.push_back(r);
        }
    }
    void Shot(const std::string& what) {
        // Gives names such as "alert-720x1280.png", so the two sizes do not overwrite each other.
        std::string file = (shots / (what + "-" + std::to_string(int(GetParam().x)) + "x" +
                                     std::to_string(int(GetParam().y)) + ".png"))
                               .string();
        EXPECT_TRUE(engine->Screenshot(file)) << file;
    }
    std::filesystem::path shots;
};

TEST_P(PanelLayoutTest, Alert) {
    Platform::Get().Alerts().Show(
        "Connection error",
        "We could not reach the server. Check your connection and try again in a moment.",
        {"Try again", "Quit"}, {});
    Frames(1);
    ExpectLaidOut({"AlertTitle", "AlertMessage", "AlertButton0", "AlertButton1"});
    Shot("alert");
    Do("press Quit");
    // A very long message shrinks inside the screen instead of running off it.
    Platform::Get().Alerts().Show("Notice", std::string(3000, 'w').replace(5, 1, " "), {"OK"}, {});
    Frames(1);
    // The message is 5 letters, a space and then 2994 letters without a break, so wrapping at
    // spaces alone cannot make it fit.
    ExpectLaidOut({"AlertTitle", "AlertMessage", "AlertButton0"});
}

TEST_P(PanelLayoutTest, RewardedAdvert) {
    Platform::Get().Rewarded().Show({});
    Frames(1);
    ExpectLaidOut({"TxtAdvertisement", "AdCountdown", "AdPoster", "AdSkipBTN"});
    // 5.1 seconds are 459 steps of 1/90 s, just past the point where the skip button gives way to
    // the close button.
    Seconds(5.1f);
    ExpectLaidOut({"TxtAdvertisement", "AdCountdown", "AdPoster", "AdCloseBTN"});
    Shot("rewarded-done");
    Do("press AdCloseBTN");
    // The opening state is photographed in a second showing. A screenshot before the 459 steps
    // would turn rasterising on and slow all of them down.
    Platform::Get().Rewarded().Show({});
    Frames(1);
    Shot("rewarded");
}

TEST_P(PanelLayoutTest, Interstitial) {
    Platform::Get().Interstitial().Load();
    Platform::Get().Interstitial().Show({});
    Frames(1);
    ExpectLaidOut({"TxtAdvertisement", "AdPoster", "TxtTapToClose"});
    Shot("interstitial");
}

TEST_P(PanelLayoutTest, LeaderboardAndToast) {
    auto& boards = Platform::Get().Leaderboards();
    // 20 boards, more than the screen lists. Scores differ by board: t = 1, i = 3 gives 2000 + 111
    // = 2111.
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 10; ++i)
            boards.ReportScore("Leaderboard_" + std::to_string(t) + "_" + std::to_string(i),
                               (t + 1) * 1000 + i * 37);
    boards.ShowLeaderboard("Leaderboard_1_3");
    Frames(1);
    ExpectLaidOut(
        {"TxtLeaderboardTitle", "TxtLeaderboardInfo", "LeaderboardRow", "LeaderboardCloseBTN"});
    int rows = 0;
    Rect last;
    // All rows share one name and a lookup by name finds just one of them, so the tree is walked
    // to count them and to keep the last rectangle visited.
    engine->ForEachNode(
        [&](Node& n) {
            if (n.Name() != "LeaderboardRow") return;
            ++rows;
            Vec2 c[4];
            n.WorldCorners(c);
            last = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        },
        true);
    EXPECT_EQ(rows, 17);  // 16 boards and a line for the 4 that do not fit
    Do("expect-text and 4 more");
    // ExpectLaidOut compared only one row with the close button; the last row is the one that
    // could run into it.
    EXPECT_FALSE(last.Overlaps(RectOf("LeaderboardCloseBTN")));
    Shot("leaderboard");
    Do("press LeaderboardCloseBTN");
    Platform::Get().Share().Share("Come and play", "https://example.com/app");
    Frames(1);
    ExpectLaidOut({"ToastBox"});
    Shot("toast");
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayoutTest,
                         ::testing::Values(Vec2{720, 1280}, Vec2{450, 800}), [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "720x1280" built from whole numbers.
                             return std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });
