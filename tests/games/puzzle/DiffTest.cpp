/*
 * Plays the two-photo game against a content folder that the tests fill themselves, tapping screen
 * points and reading the found count, lives, coins, dialogs and stored progress. The first fixture
 * puts in a translator whose answers the tests release by hand, so an answer can fail or arrive
 * after the stage has changed. The second swaps the folder of level tables before the scene opens,
 * so a damaged list appears as a dialog. Progress is stored before the scene opens, and a stage
 * counts taps only once both photos are in and it is armed.
 */
#include <filesystem>
#include <functional>
// Spot the difference: the areas placed from the level list (scaled below stage 15), finding
// on either photo, wrong taps and lives, the paid reveal, failed downloads that leave the stage
// unarmed, the information text and its translation, the link and completion.
#include "app/AppTranslator.h"
#include "games/puzzle/diff/GameDiff_Control.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"
#include "tests/runtime/storage/FullDiskVfs.h"
#include "tests/support/ManualTranslator.h"

namespace {

using puzzletest::PuzzleTest;

class DiffTest : public PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        AppTranslator::UseForTests(&translator);
    }
    void TearDown() override {
        // The translator is a member of this fixture and dies with it, so the hook is cleared
        // first; otherwise the app would keep a pointer to a destroyed object in the next test.
        AppTranslator::UseForTests(nullptr);
        PuzzleTest::TearDown();
    }
    // The two flags leave out one photo of the pair, which is how a test makes half of a stage's
    // download fail.
    void WritePhotos(int stage, bool a = true, bool b = true) {
        const std::string base = "VYRGame/FindDifferences/DIF" + std::to_string(stage);
        if (a) WritePhoto(base + "a.jpg", 990, 615);
        if (b) WritePhoto(base + "b.jpg", 990, 615);
    }
    // Opens the game at the progress and starts the stage.
    void Start(int stage) {
        prefs->SetInt("Puzzle_Progress_0", stage);
        OpenGame(0);
        // If this fails, only Start returns. StartArmed would still wait and then report false,
        // which its callers turn into a stop of the test.
        ASSERT_TRUE(Active("_Pregame"));
        Ctrl().ClickNextLevel();
    }
    // The photos are written before the stage starts, so the first download already finds them.
    // False means that the stage never armed within RunUntil's limit.
    bool StartArmed(int stage) {
        WritePhotos(stage);
        Start(stage);
        return RunUntil([&] { return Ctrl().IsArmed(); });
    }
    GameDiff_Control& Ctrl() { return Find<GameDiff_Control>(); }
    // The first index is the photo, 0 or 1, the second the difference, 0 to 2. The same second
    // index on both photos means the same difference.
    rt::Node& Spot(int photo, int i) { return *Ctrl()._Spots[size_t(photo)][size_t(i)]; }
    float Alpha(int photo, int i) { return Spot(photo, i).Get<rt::FadeGroup>()->alpha; }
    void TapSpot(int photo, int i) { Tap(Spot(photo, i).Position()); }
    // A point of the photo far from every difference area.
    rt::Vec2 Empty(int photo) {
        rt::Node& p = Ctrl()._Photos[size_t(photo)]->node();
        // Tries nine points around the photo's position, the outer ones first and the middle last,
        // and takes the first that is clear of the three areas.
        for (float x : {-300.0f, 300.0f, 0.0f})
            for (float y : {-180.0f, 180.0f, 0.0f}) {
                rt::Vec2 at = p.Position() + rt::Vec2{x, y};
                bool clear = true;
                for (int i = 0; i < 3; ++i) {
                    rt::Vec2 c = Spot(photo, i).Position(), s = Spot(photo, i).Size();
                    // A point is too close only when it lies within half the area's size plus 5 on
                    // both axes. An area 50 wide at x 100 blocks x from just above 70 to just
                    // below 130, provided y is close as well.
                    if (std::abs(at.x - c.x) < s.x / 2 + 5 && std::abs(at.y - c.y) < s.y / 2 + 5)
                        clear = false;
                }
                if (clear) return at;
            }
        return p.Position();
    }
    ManualTranslator translator;
};

TEST_F(DiffTest, AreasComeFromTheListScaledBelowStageFifteen) {
    // Stages 14 and 15 lie on either side of the limit, so a limit moved by one in either
    // direction fails here.
    for (int stage : {14, 15}) {
        ASSERT_TRUE(StartArmed(stage)) << stage;
        const DiffStage line = *Ctrl().Levels().Stage(stage).stage;
        // For stage 14 the factor is about 1.0645, so a listed x of 100 is placed at about 106.45;
        // for stage 15 it stays 100. Position and size are scaled alike.
        const float f = stage == 14 ? 660.0f / 620.0f : 1.0f;
        for (int photo = 0; photo < 2; ++photo)
            for (int i = 0; i < 3; ++i) {
                const DiffSpot& s = line.spots[size_t(i)];
                rt::Node& area = Spot(photo, i);
                EXPECT_NEAR(area.AnchoredPosition().x, f * s.x, 1e-3) << stage;
                EXPECT_NEAR(area.AnchoredPosition().y, f * s.y, 1e-3) << stage;
                EXPECT_NEAR(area.Size().x, f * s.width, 1e-3) << stage;
                EXPECT_NEAR(area.Size().y, f * s.height, 1e-3) << stage;
                EXPECT_FLOAT_EQ(Alpha(photo, i), 0);  // invisible until found
            }
        // Stages count from 0 and the label from 1, so stage 14 reads "LEVEL 15".
        EXPECT_EQ(Named("_LevelCounter").Get<rt::Text>()->GetText(),
                  "LEVEL " + std::to_string(stage + 1));
    }
}

TEST_F(DiffTest, FoundOnEitherPhotoMarksBothAndCountsOnce) {
    ASSERT_TRUE(StartArmed(2));
    TapSpot(1, 1);
    EXPECT_TRUE(Ctrl().IsFound(1));
    EXPECT_EQ(Ctrl().foundCount, 1);
    EXPECT_FLOAT_EQ(Alpha(0, 1), 1);
    EXPECT_FLOAT_EQ(Alpha(1, 1), 1);
    // The indicators fill in order of the count, not by which difference was found: finding
    // difference 1 first lights indicator 0.
    EXPECT_TRUE(Active("_IndicatorFound0"));
    EXPECT_FALSE(Active("_IndicatorFound1"));
    // Again, on either photo: no second count, and a found area never passes the tap on.
    TapSpot(0, 1);
    TapSpot(1, 1);
    EXPECT_EQ(Ctrl().foundCount, 1);
    EXPECT_EQ(Lives(), 5);
}

TEST_F(DiffTest, EachWrongTapCostsOneLife) {
    ASSERT_TRUE(StartArmed(3));
    Tap(Empty(0));
    EXPECT_EQ(Lives(), 4);
    Tap(Empty(1));
    // The same point is tapped twice and costs a life each time, which takes the lives from 4 to
    // 2.
    Tap(Empty(1));
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(Ctrl().foundCount, 0);
}

TEST_F(DiffTest, AStageThatCannotBeSavedIsNeitherShownCompletedNorPaid) {
    FullDiskVfs disk;
    // The preferences are reopened while the disk object exists, so that their writes go through
    // it and can be made to fail.
    ASSERT_NO_FATAL_FAILURE(ReopenPrefs());  // through the device that fills up
    ASSERT_TRUE(StartArmed(4));
    prefs->SetInt("CashSave", 100);
    // The coins and the stage are saved while there is still room, so the failure below can come
    // only from saving the completion.
    ASSERT_TRUE(prefs->Save());
    disk.SetFull(true);
    TapSpot(0, 0);
    TapSpot(1, 2);
    TapSpot(0, 1);
    Seconds(0.6f);
    EXPECT_FALSE(Active("_CTNCompletion"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_0", 0), 4);
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->message, T("App/SaveFailedFull"));
    EXPECT_EQ(adverts->shown, 0);
    alerts->Answer(0);
    Frames(3);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
    // The disk object is local and goes away before the fixture's own teardown, so the preferences
    // are closed here, with room to write again, while it still exists.
    disk.SetFull(false);
    ClosePrefs();
}

TEST_F(DiffTest, HelpRevealsTheNextDifferenceAndCompletesOnTheThird) {
    ASSERT_TRUE(StartArmed(4));
    prefs->SetInt("CashSave", 100);
    TapSpot(0, 0);
    // Finding 0 and 2 leaves a gap at 1, so the help has to pick the difference still open and not
    // simply the one after the last found.
    TapSpot(1, 2);
    Ctrl().ClickHelp();
    Frames(2);
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_NE(alerts->Open()->message.find("40 COINs " + T("Game/HelpDifference")),
              std::string::npos);
    alerts->Answer(0);
    Frames(2);
    EXPECT_TRUE(Ctrl().IsFound(1));
    EXPECT_EQ(Ctrl().foundCount, 3);
    // The bonus is stored with the stage, before the advert: a kill during it loses neither.
    EXPECT_EQ(Coins(), 65);
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_0", 0), 5);
    Seconds(0.6f);
    EXPECT_TRUE(Active("_CTNCompletion"));
    EXPECT_FALSE(Active("_PlayUI"));
    EXPECT_EQ(Coins(), 65);
    EXPECT_EQ(adverts->shown, 1);
    EXPECT_EQ(Named("txtBonusCoin").Get<rt::Text>()->GetText(), "+5");

    // With three found, help is refused before any payment.
    const size_t asked = alerts->shown.size();
    Ctrl().ClickHelp();
    Frames(2);
    EXPECT_EQ(alerts->shown.size(), asked);
    EXPECT_EQ(Coins(), 65);

    // The next control opens the following stage.
    WritePhotos(5);
    Ctrl().ClickNextLevel();
    ASSERT_TRUE(RunUntil([&] { return Ctrl().IsArmed(); }));
    EXPECT_EQ(Ctrl()._STAGE, 5);
    EXPECT_EQ(Ctrl().foundCount, 0);
    // The areas are used again for the new stage, so the marks of the last one must be hidden.
    EXPECT_FLOAT_EQ(Alpha(0, 0), 0);
}

TEST_F(DiffTest, AFailedPhotoLeavesTheStageUnarmedUntilBothArrive) {
    WritePhotos(6, true, false);
    prefs->SetInt("CashSave", 100);
    Start(6);
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    EXPECT_FALSE(Ctrl().IsArmed());
    // Nothing on screen counts: no life for a tap, no difference, no paid help.
    Tap(Ctrl()._Photos[0]->node().Position());
    TapSpot(0, 0);
    Ctrl().ClickHelp();
    Frames(2);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Ctrl().foundCount, 0);
    EXPECT_EQ(Coins(), 100);
    // Still the one connection dialog: pressing help on an unarmed stage opened no payment
    // question.
    EXPECT_EQ(alerts->shown.size(), 1u);

    // A photo that arrives but is no picture is a failure too.
    WriteBytes("VYRGame/FindDifferences/DIF6b.jpg", "not a jpeg");
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_FALSE(Ctrl().IsArmed());

    WritePhotos(6);
    // Button 0 tries again. Both files are now real pictures, so this attempt arms the stage.
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return Ctrl().IsArmed(); }));
    EXPECT_TRUE(Active("_PhotoA"));
    EXPECT_TRUE(Active("_PhotoB"));
    EXPECT_FALSE(Active("_LoadingBackA"));
    TapSpot(1, 0);
    EXPECT_EQ(Ctrl().foundCount, 1);
}

TEST_F(DiffTest, TheInformationTextIsTranslatedForTheStageItBelongsTo) {
    prefs->SetInt("LanguagePicked", 3);  // French
    ASSERT_TRUE(StartArmed(7));
    const std::string english = Ctrl().Levels().Stage(7).stage->info;
    rt::Text& info = *Named("txtInfoAboutThePhoto").Get<rt::Text>();
    EXPECT_EQ(info.GetText(), english);
    ASSERT_EQ(translator.requests.size(), 1u);
    // The translator records a request as text, source language and target language, joined by
    // bars. The English text is already on screen while the answer is awaited.
    EXPECT_EQ(translator.requests[0], english + "|en|fr");
    translator.sources[0].Succeed("Texte en français");
    Frames(2);
    EXPECT_EQ(info.GetText(), "Texte en français");

    // An answer that comes after the stage changed is dropped.
    for (int i = 0; i < 3; ++i) TapSpot(0, i);
    Seconds(0.7f);
    WritePhotos(8);
    Ctrl().ClickNextLevel();
    ASSERT_TRUE(RunUntil([&] { return Ctrl().IsArmed(); }));
    ASSERT_EQ(translator.requests.size(), 2u);
    translator.sources[1].Fail(rt::TaskKind::ConnectionError, "offline");
    Frames(2);
    const std::string english8 = Ctrl().Levels().Stage(8).stage->info;
    EXPECT_EQ(info.GetText(), english8);  // a failed translation keeps the English
    for (int i = 0; i < 3; ++i) TapSpot(0, i);
    Seconds(0.7f);
    WritePhotos(9);
    Ctrl().ClickNextLevel();
    Frames(1);
    // One frame after the press the new stage is still loading, so taps would not count yet; the
    // test waits before it goes on.
    EXPECT_FALSE(Ctrl().IsArmed());
    ASSERT_TRUE(RunUntil([&] { return Ctrl().IsArmed(); }));
    translator.sources[1].Succeed("trop tard");  // already failed: nothing
    ASSERT_EQ(translator.sources.size(), 3u);
    for (int i = 0; i < 3; ++i) TapSpot(0, i);
    Seconds(0.7f);
    WritePhotos(10);
    Ctrl().ClickNextLevel();
    ASSERT_TRUE(RunUntil([&] { return Ctrl().IsArmed(); }));
    // This answers the request made for stage 9, shown to the player as level 10. Stage 10 is on
    // screen by now and must keep its own English text.
    translator.sources[2].Succeed("pour le niveau 10, trop tard");
    Frames(2);
    EXPECT_EQ(info.GetText(), Ctrl().Levels().Stage(10).stage->info);
}

TEST_F(DiffTest, WithNoLifeLeftTheSceneWaitsBehindTheLivesDialog) {
    prefs->SetInt("MyLivesLeftAmount", 0);
    // The stored time is the present moment, so practically no time has passed since it when the
    // scene opens with zero lives.
    prefs->SetString("KeyLastTimeLostLife",
                     std::to_string(MyUtilities::ToBinary(MyUtilities::Now())));
    OpenGame(0);
    EXPECT_TRUE(Active("_NoLiveLeftDialog"));
    EXPECT_FALSE(Active("_Pregame"));
    EXPECT_FALSE(Active("_PlayUI"));
}

TEST_F(DiffTest, EnglishAsksForNoTranslationAndTheLinkGoesToTheFanSite) {
    // The prefix is set before the stage starts and replaces the configured one, so the expected
    // address does not depend on the app's settings.
    settings.Override({{"site.prefix", "https://fans.example"}});
    ASSERT_TRUE(StartArmed(0));
    EXPECT_TRUE(translator.requests.empty());
    Ctrl().ClickYoutube();
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened[0], "https://fans.example/videos/diff-00.html");
}

}  // namespace

namespace {

// Gives each test its own table folder in place of the app's, so a list can be damaged without
// touching the real one.
class BrokenListTest : public puzzletest::PuzzleTest {
  protected:
    // A null pointer makes the folder but no list file, while a pointer to an empty string makes a
    // file of zero length. Call it before OpenGame, so that the scene reads the new folder.
    void UseList(const std::string* text) {
        tables = dir / "tables";
        std::filesystem::create_directories(tables + "/levels");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the scene reads it.
        if (text) std::ofstream(tables + "/levels/diff.txt", std::ios::binary) << *text;
        App().tablesDir = tables;
    }
    std::string tables;
};

TEST_F(BrokenListTest, ALineOutOfFormatIsReportedNotPlayed) {
    // The first line has two spots where three are needed, the second is well formed. The scene
    // therefore still opens on its pregame panel, and the error comes when stage 0 is started.
    const std::string text =
        "DIF0_LVL_1_2_com_3_4_LVL_only two spots_LVL_{SITE}/x\n"
        "DIF1_LVL_0_0_com_50_50_spots_100_0_com_50_50_spots_-100_0_com_50_50_LVL_ok_LVL_{SITE}/y\n";
    UseList(&text);
    OpenGame(0);
    ASSERT_TRUE(Active("_Pregame"));
    Find<GameDiff_Control>().ClickNextLevel();
    Frames(2);
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->title, T("Common/Error"));
    // The message counts lines from 1 and stages from 0, so the first line is stage 0.
    EXPECT_NE(alerts->Open()->message.find("levels/diff.txt line 1 (stage 0): expected 3 spots"),
              std::string::npos)
        << alerts->Open()->message;
    EXPECT_FALSE(Find<GameDiff_Control>().IsArmed());
    EXPECT_FALSE(Active("_PhotoA"));
    alerts->Answer(0);
    Frames(3);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_0", 0), 0);
}

TEST_F(BrokenListTest, AMissingListIsAnErrorNotTheLastStage) {
    UseList(nullptr);
    OpenGame(0);
    EXPECT_FALSE(Active("_NoMoreLevel"));
    // No stage is started here: a list that cannot be read is reported as soon as the scene opens.
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_NE(alerts->Open()->message.find("cannot read the level list"), std::string::npos);
}

TEST_F(BrokenListTest, AnEmptyOrUnreadableListIsAnErrorNotAllStagesCleared) {
    const std::string empty;
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"empty", [&] { UseList(&empty); }},
        {"folder",
         [&] {
             UseList(nullptr);
             std::filesystem::create_directory(tables + "/levels/diff.txt");
         }},
        {"device",
         [&] {
             UseList(nullptr);
             // This device delivers zero bytes without end, so a reader that waits for the end of
             // the file would never return. The test needs a Unix-like system.
             std::filesystem::create_symlink("/dev/zero", tables + "/levels/diff.txt");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left, since a folder or link cannot be created where one of
        // that name exists. The link itself is removed, not the device behind it.
        std::filesystem::remove_all(dir / "tables");
        c.make();
        // A progress other than 0 shows that the error neither resets nor advances it.
        prefs->SetInt("Puzzle_Progress_0", 7);
        OpenGame(0);
        Frames(2);
        EXPECT_FALSE(Active("_NoMoreLevel"));
        ASSERT_NE(alerts->Open(), nullptr);
        EXPECT_EQ(alerts->Open()->title, T("Common/Error"));
        // Closing the dialog and running a few frames lets this scene finish before the next case
        // opens the game again.
        alerts->Answer(0);
        Frames(3);
        EXPECT_EQ(prefs->GetInt("Puzzle_Progress_0", 0), 7);
    }
}

}  // namespace
