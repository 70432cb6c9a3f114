// Name tag: covers placed from the list, tags dragged onto covers and back, submitting a full
// set right or wrong, the retry, and the two helps with what they refuse for free. Stage 0 hides
// member 2 under cover 0 and member 5 under cover 1.
#include <SDL_keycode.h>

#include "games/puzzle/nametag/GameTag_Control.h"
#include "games/puzzle/nametag/GameTag_Cover.h"
#include "games/puzzle/nametag/GameTag_Item.h"
#include "runtime/input/Input.h"
#include "runtime/platform/ClipboardService.h"
#include "runtime/platform/Platform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

using puzzletest::PuzzleTest;

class NameTagTest : public PuzzleTest {
  protected:
    GameTag_Control& Ctrl() { return Find<GameTag_Control>(); }
    bool StartArmed(int stage) {
        WritePhoto("VYRGame/NameTag/TAG" + std::string(stage < 10 ? "00" : "0") +
                       std::to_string(stage) + ".jpg",
                   930, 600);
        prefs->SetInt("Puzzle_Progress_5", stage);
        OpenGame(5);
        if (!Active("_Pregame")) return false;
        Press("ClickStartGame");
        return RunUntil([&] { return Ctrl().playPhase == 0; });
    }
    GameTag_Cover& Cover(int i) { return *Ctrl()._CoverGroup[size_t(i)]; }
    rt::Node& TagNode(int j) { return Ctrl()._TagOBJs[size_t(j)]->node(); }
    void DragTag(int j, int cover) { Drag(TagNode(j).Position(), Cover(cover).node().Position()); }
    bool InTray(int j) { return Ctrl().IsTagInTray(j); }
};

TEST_F(NameTagTest, AFullTrayOfRightTagsCompletesTheStage) {
    ASSERT_TRUE(StartArmed(0));
    const TagStage line = *Ctrl().Levels().Stage(0).stage;
    const float e = Ctrl()._PContainerRect->Size().x / 620;
    EXPECT_EQ(Ctrl().totalSecret, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(Cover(i).node().AnchoredPosition().x, e * line.covers[size_t(i)].x, 1e-3);
        EXPECT_NEAR(Cover(i).node().Size().y, e * line.covers[size_t(i)].height, 1e-3);
    }
    for (int i = 2; i < GameTag_Control::kTags; ++i) EXPECT_FALSE(Cover(i).node().ActiveSelf());

    DragTag(2, 0);
    EXPECT_TRUE(Cover(0).IsTaggedRight());
    EXPECT_FALSE(TagNode(2).ActiveSelf());
    EXPECT_EQ(Named("myName").Get<rt::Text>()->GetText(), "TAEVI");
    EXPECT_EQ(Ctrl().playPhase, 0);  // nothing is judged before every cover carries a tag
    DragTag(5, 1);
    EXPECT_EQ(Ctrl().playPhase, 1);
    EXPECT_TRUE(Active("_CTNConfirm"));
    EXPECT_FALSE(Active("_CTNItem"));

    Press("ClickSubmit");
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_5", 0), 1);
    EXPECT_FALSE(Cover(0).node().ActiveSelf());
    EXPECT_TRUE(Active("_CTNCompletion"));
    Seconds(0.6f);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(adverts->shown, 1);
    EXPECT_EQ(Lives(), 5);
}

TEST_F(NameTagTest, AWrongTagShowsHowManyWereRightCostsALifeAndRetryEmptiesTheCovers) {
    ASSERT_TRUE(StartArmed(0));
    DragTag(2, 0);
    DragTag(3, 1);
    Press("ClickSubmit");
    EXPECT_EQ(Lives(), 4);
    EXPECT_TRUE(Active("_CTNFail"));
    EXPECT_EQ(Ctrl().wrongInfo->GetText(), T("Common/Correct") + ": 1 / 2");
    EXPECT_FALSE(Cover(0).myButton->interactable);
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_5", 0), 0);

    Press("ClickRetry");
    EXPECT_EQ(Ctrl().playPhase, 0);
    for (int j = 0; j < GameTag_Control::kTags; ++j) EXPECT_TRUE(InTray(j)) << j;
    EXPECT_FALSE(Cover(0).imTagged);
    EXPECT_TRUE(Cover(0).myButton->interactable);
}

TEST_F(NameTagTest, TagsComeOffTheirCoversAndNeverLandOnATaggedOne) {
    ASSERT_TRUE(StartArmed(0));
    DragTag(2, 0);
    DragTag(5, 1);
    ASSERT_EQ(Ctrl().playPhase, 1);
    // Taking a tag off while the submit panel shows goes back to tagging.
    Tap(Cover(1).node().Position());
    EXPECT_EQ(Ctrl().playPhase, 0);
    EXPECT_FALSE(Cover(1).imTagged);
    EXPECT_TRUE(InTray(5));

    const rt::Vec2 home = TagNode(6).AnchoredPosition();
    DragTag(6, 0);
    Seconds(0.4f);
    EXPECT_TRUE(InTray(6));
    EXPECT_NEAR(TagNode(6).AnchoredPosition().x, home.x, 1e-3);
    EXPECT_TRUE(Cover(0).IsTaggedRight());
}

TEST_F(NameTagTest, HelpRemovesDecoysAndRevealsTagsAndRefusesWhatWouldChangeNothing) {
    ASSERT_TRUE(StartArmed(0));
    prefs->SetInt("CashSave", 300);
    for (int k = 0; k < 5; ++k) Ctrl().ClickHelpRemove(0);
    EXPECT_EQ(Coins(), 300 - 5 * 20);
    for (int j = 0; j < GameTag_Control::kTags; ++j) EXPECT_EQ(InTray(j), j == 2 || j == 5) << j;
    // No decoy left: refused before any coin is charged.
    Ctrl().ClickHelpRemove(0);
    EXPECT_EQ(Coins(), 200);

    // Reveal on a cover that carries a wrong tag puts the right one there and returns the other.
    DragTag(5, 0);
    Ctrl().ClickHelpReveal(0);
    EXPECT_EQ(Coins(), 160);
    EXPECT_TRUE(Cover(0).IsTaggedRight());
    EXPECT_TRUE(InTray(5));
    EXPECT_FALSE(InTray(2));
    Ctrl().ClickHelpReveal(0);
    EXPECT_EQ(Coins(), 120);
    EXPECT_TRUE(Cover(1).IsTaggedRight());
    EXPECT_EQ(Ctrl().playPhase, 1);
    // Every cover is right: nothing to reveal, nothing to pay.
    Ctrl().ClickHelpReveal(0);
    EXPECT_EQ(Coins(), 120);
    Press("ClickSubmit");
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_5", 0), 1);
}

TEST_F(NameTagTest, TheAuthoringAidsWorkOnlyInDevelopmentBuilds) {
    WritePhoto("VYRGame/NameTag/TAG001.jpg", 930, 600);
    ASSERT_TRUE(StartArmed(0));
    EXPECT_FALSE(Active("NoteEditoring"));
    EXPECT_EQ(Ctrl().NoteEditoring(), "");
    Ctrl()._TestLevel = 1;
    engine->GetInput().PushKey(SDLK_RCTRL);
    Frames(1);
    EXPECT_EQ(Ctrl()._STAGE, 0);

    App().dev = true;
    ASSERT_TRUE(StartArmed(0));
    EXPECT_TRUE(Active("NoteEditoring"));
    // The note is the stage's own line again, read back from the covers on screen.
    Press("NoteEditoring");
    const std::string note = rt::Platform::Get().Clipboard().GetText();
    EXPECT_EQ(note, Ctrl().NoteEditoring());
    const LevelEntry<TagStage> read = TagLevelList::ParseLine(note);
    ASSERT_TRUE(read.Ok()) << note;
    const TagStage line = *Ctrl().Levels().Stage(0).stage;
    EXPECT_EQ(read.stage->photoFile, line.photoFile);
    ASSERT_EQ(read.stage->covers.size(), line.covers.size());
    for (size_t i = 0; i < line.covers.size(); ++i) {
        const TagCover &a = read.stage->covers[i], &b = line.covers[i];
        EXPECT_EQ(a.member, b.member);
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.width, b.width, 0.01f);
        EXPECT_NEAR(a.height, b.height, 0.01f);
    }

    // The test key opens the test stage and leaves the progress alone.
    Ctrl()._TestLevel = 1;
    engine->GetInput().PushKey(SDLK_RCTRL);
    ASSERT_TRUE(RunUntil([&] { return Ctrl()._STAGE == 1 && Ctrl().playPhase == 0; }));
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_5", 0), 0);
    // A test stage beyond the list: the no-more-level dialog.
    Ctrl()._TestLevel = 39;
    engine->GetInput().PushKey(SDLK_RCTRL);
    Frames(2);
    EXPECT_TRUE(Active("_NoMoreLevel"));
}

}  // namespace
