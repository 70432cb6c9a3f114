/*
 * Runs short command scripts through ScriptDriver and checks both the return code and the report
 * it writes: 0 when the steps pass, 1 when an expectation or press fails, 2 when the script itself
 * is malformed. The fixture registers a Menu scene in which pressing the one button changes a
 * label from Waiting to Started, giving taps and presses a visible effect. Scripts act on the
 * fixture's engine, so a scene loaded by one run is still there for the next, even under another
 * driver. The last test covers the lookup of translated text and needs no engine.
 */
#include <filesystem>
#include <sstream>

#include "EngineFixture.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tools/driver/ScriptDriver.h"

using namespace rt;

// Adds a preference store in a temporary directory and the Menu scene to the headless engine. The
// base SetUp must run first, since it creates the engine on which the scene is registered.
class DriverTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("vyr-driver-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::string msg;
        prefs = PrefStore::Open((dir / "prefs.sqlite").string(), &msg);
        engine->RegisterScene("Menu", [](Node& root) {
            Node& canvas = MakeCanvas(root, "Canvas");
            Node& b = canvas.AddUIChild("ClickStartGame");
            b.Place({0.5f, 0.5f}, {0, 0}, {300, 100});
            b.Add<Image>();
            Node& label = b.AddUIChild("TxtStart");
            label.Stretch();
            label.Add<Text>("Start");
            Node& status = canvas.AddUIChild("TxtStatus");
            status.Place({0.5f, 1}, {0, -100}, {600, 80});
            auto& t = status.Add<Text>("Waiting");
            // The click handler refers to the Text directly, which holds because button and label
            // sit under the same canvas of one scene.
            b.Add<Button>([&t] { t.SetText("Started"); });
        });
    }
    void TearDown() override {
        // The store is closed before its directory is deleted below.
        prefs.reset();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<PrefStore> prefs;
};

TEST_F(DriverTest, ScriptPassesAndReportsEachStep) {
    std::ostringstream out;
    ScriptDriver d(*engine, prefs.get(), 1.0f / 90, out);
    // The tap at 360, 640 is the middle of the 720 x 1280 screen, where the button is anchored
    // with no offset. The presses then reach the same button by its label, Start, and by its node
    // name.
    int rc = d.RunText(
        "# a comment\n"
        "load-scene Menu\n"
        "expect-scene Menu\n"
        "expect-text Waiting\n"
        "tap 360 640\n"
        "expect-text Started\n"
        "press Start\n"
        "press ClickStartGame\n"
        "expect-active TxtStatus\n"
        "expect-hidden NoSuchNode\n"
        "set-pref int Score 12\n"
        "expect-pref Score 12\n"
        "set-pref float Volume 0.5\n"
        "expect-pref Volume 0.5\n"
        "wait 0.5\n");
    EXPECT_EQ(rc, 0) << out.str();
    EXPECT_NE(out.str().find("ok   tap 360 640"), std::string::npos);
    // The 0.5 s wait plus six frames for the other steps is about 0.567 s; the tolerance of 0.02
    // is a little under two frames.
    EXPECT_NEAR(engine->Clock().time, 0.5 + 4 * (1.0 / 90) + 2 / 90.0, 0.02);
}

TEST_F(DriverTest, FailedExpectationsStopWithNonZero) {
    // The cases share one engine, and their order matters: the first expects the scene to be
    // 'Empty', which holds only until a later case loads Menu.
    struct Case {
        const char* script;
        int rc;
        const char* reason;
    } cases[] = {
        {"expect-scene Home\n", 1, "scene is 'Empty'"},
        {"load-scene Menu\nexpect-text Nope\n", 1, "no visible label shows 'Nope'"},
        {"load-scene Menu\npress Missing\n", 1, "no interactable button"},
        {"expect-pref Nothing 1\n", 1, "no key"},
        {"load-scene Menu\nexpect-hidden TxtStatus\n", 1, "is active"},
        {"jump 3\n", 2, "unknown command"},
        {"wait\n", 2, "script error"},
    };
    for (auto& c : cases) {
        std::ostringstream out;
        ScriptDriver d(*engine, prefs.get(), 1.0f / 90, out);
        EXPECT_EQ(d.RunText(c.script), c.rc) << c.script;
        EXPECT_NE(out.str().find(c.reason), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("FAIL"), std::string::npos);
    }
}

TEST_F(DriverTest, PressOneOfPressesTheOnlyLabelShown) {
    std::ostringstream out;
    ScriptDriver d(*engine, prefs.get(), 1.0f / 90, out);
    ASSERT_EQ(d.RunText("load-scene Menu\n"), 0);
    // Stop and Pause are not on screen, so the alternatives come down to Start; the label's change
    // shows that the button was really pressed.
    EXPECT_EQ(d.RunText("press-one-of Stop | Start | Pause\nexpect-text Started\n"), 0)
        << out.str();
    // Its text and its name are the same button.
    EXPECT_EQ(d.RunText("press-one-of Start | ClickStartGame\n"), 0) << out.str();

    struct Case {
        const char* script;
        int rc;
        const char* reason;
    } cases[] = {
        {"press-one-of Stop | Pause\n", 1, "none of 'Stop | Pause'"},
        {"press-one-of\n", 2, "script error"},
    };
    for (auto& c : cases) {
        std::ostringstream o;
        ScriptDriver e(*engine, prefs.get(), 1.0f / 90, o);
        EXPECT_EQ(e.RunText(c.script), c.rc) << c.script;
        EXPECT_NE(o.str().find(c.reason), std::string::npos) << o.str();
    }

    // Two different buttons shown: the script is ambiguous and stops.
    Node& second = engine->FindNode("Canvas")->AddUIChild("ClickStop");
    second.Place({0.5f, 0.5f}, {0, -200}, {300, 100});
    second.Add<Image>();
    second.Add<Button>([] {});
    std::ostringstream o;
    ScriptDriver e(*engine, prefs.get(), 1.0f / 90, o);
    EXPECT_EQ(e.RunText("press-one-of Start | ClickStop\n"), 1);
    EXPECT_NE(o.str().find("both 'Start' and 'ClickStop' are shown"), std::string::npos) << o.str();
}

TEST_F(DriverTest, SeedStartsTheGlobalGeneratorAgain) {
    std::ostringstream out;
    ScriptDriver d(*engine, prefs.get(), 1.0f / 90, out);
    ASSERT_EQ(d.RunText("seed 42\n"), 0) << out.str();
    // With such a wide range, two draws would agree by chance about once in a billion, so equality
    // below means the sequence really restarted.
    const int first = Random::Global().Range(0, 1 << 30);
    // Moves the generator on by one more draw, so the match has to come from the second seed
    // command.
    Random::Global().Range(0, 10);
    ASSERT_EQ(d.RunText("seed 42\n"), 0) << out.str();
    EXPECT_EQ(Random::Global().Range(0, 1 << 30), first);
    EXPECT_EQ(d.RunText("seed many\n"), 2);
}

TEST_F(DriverTest, DisabledButtonsCannotBePressed) {
    std::ostringstream out;
    ScriptDriver d(*engine, prefs.get(), 1.0f / 90, out);
    ASSERT_EQ(d.RunText("load-scene Menu\n"), 0);
    engine->FindNode("ClickStartGame")->Get<Button>()->interactable = false;
    EXPECT_EQ(d.RunText("press Start\n"), 1);
    // The button is still listed in the tree, so the press failed because it was disabled and not
    // because the node was gone.
    EXPECT_NE(ScriptDriver::DumpTree(*engine).find("ClickStartGame"), std::string::npos);
}

TEST(LocalizationTest, LooksUpKeysAndShowsMissingKeys) {
    Localization l;
    // Each entry is a key, a tab and a value. The comment and the line without a tab must do no
    // harm, and a backslash followed by n in the table becomes a real line break.
    l.LoadTable("English",
                "# comment\nCommon/Score\tScore\nDialog/Two\tLine one\\nLine two\nbad line\n");
    // The table ends its line as Windows does; the carriage return must not become part of the
    // value.
    l.LoadTable("Vietnamese", "Common/Score\tĐiểm\r\n");
    EXPECT_EQ(l.Get("Common/Score"), "Score");
    EXPECT_EQ(l.Get("Dialog/Two"), "Line one\nLine two");
    EXPECT_TRUE(l.SetLanguage("Vietnamese"));
    EXPECT_EQ(l.Get("Common/Score"), "Điểm");
    // A missing key is returned as its own text, so the gap is visible on screen.
    EXPECT_EQ(l.Get("Common/Missing"), "Common/Missing");
    // An unknown language is refused and the current one stays in force.
    EXPECT_FALSE(l.SetLanguage("Klingon"));
    EXPECT_EQ(l.Language(), "Vietnamese");
}
