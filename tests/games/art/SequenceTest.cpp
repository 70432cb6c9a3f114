// The sequence board: layouts and bonus, naming by drag and tap, the cursor's mix, judging,
// lives and rounds.
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "games/art/sequence/GameSequence_Block.h"
#include "games/art/sequence/GameSequence_Control.h"
#include "games/art/sequence/GameSequence_Option.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Text.h"
#include "tests/games/art/ArtGameFixture.h"

namespace {

using Seq = GameSequence_Control;
using Phase = Seq::Phase;

TEST(SequenceRules, LayoutsParseIntoLanesOfBlocksOnTheBoard) {
    const auto stairs = Seq::ParseLayout(Seq::kLevel1);
    ASSERT_EQ(stairs.size(), 5u);
    for (int l = 0; l < 5; ++l) {
        ASSERT_EQ(stairs[size_t(l)].size(), 1u);
        EXPECT_EQ(stairs[size_t(l)][0].column, l);
        EXPECT_EQ(stairs[size_t(l)][0].width, 2);
    }
    std::vector<std::string> all(Seq::kLevel2.begin(), Seq::kLevel2.end());
    all.insert(all.end(), Seq::kLevel3.begin(), Seq::kLevel3.end());
    size_t most = 0;
    for (const std::string& layout : all) {
        size_t blocks = 0;
        for (const auto& lane : Seq::ParseLayout(layout)) blocks += lane.size();
        most = std::max(most, blocks);
        EXPECT_GE(blocks, 6u) << layout;
    }
    EXPECT_EQ(most, 8u);
    // Malformed or off-board blocks are skipped, not read as column 0.
    const auto odd = Seq::ParseLayout("0_2_BL_x_1_LINE_5_2_BL_4_2_LINE_");
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_EQ(odd[0].size(), 1u);
    ASSERT_EQ(odd[1].size(), 1u);
    EXPECT_EQ(odd[1][0].column, 4);
    EXPECT_TRUE(odd[2].empty());
}

TEST(SequenceRules, RoundsAreTheStaircaseThenEachLevelTwoThenEachLevelThreeOnce) {
    const auto maps = Seq::MixMapsForLevel();
    ASSERT_EQ(maps.size(), 10u);
    EXPECT_EQ(maps[0], Seq::kLevel1);
    EXPECT_EQ(std::set<std::string>(maps.begin() + 1, maps.begin() + 5),
              std::set<std::string>(Seq::kLevel2.begin(), Seq::kLevel2.end()));
    EXPECT_EQ(std::set<std::string>(maps.begin() + 5, maps.end()),
              std::set<std::string>(Seq::kLevel3.begin(), Seq::kLevel3.end()));
}

TEST(SequenceRules, BonusIsThePointsOfTheLastShareStepReached) {
    struct Case {
        int right, blocks, bonus;
    };
    for (Case c : {Case{0, 5, 0},
                   {1, 11, 0},
                   {1, 10, 1},
                   {2, 6, 3},
                   {3, 6, 8},
                   {6, 8, 8},
                   {4, 5, 12},
                   {7, 8, 12},
                   {8, 8, 20}})
        EXPECT_EQ(Seq::BonusFor(c.right, c.blocks), c.bonus) << c.right << "/" << c.blocks;
}

class SequenceTest : public ArtGameTest {
  protected:
    void SetUp() override {
        ArtGameTest::SetUp();
        Open(2);
        seq = &Find<Seq>();
        ASSERT_TRUE(UntilNaming());
    }
    // A round's songs decode on the worker in real time, which the stepped clock outruns.
    bool UntilNaming() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (seq->CurrentPhase() != Phase::Naming) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Restarts the game on a round of the given layout.
    void StartOn(const std::string& layout) {
        seq->MakeANewGame();
        seq->_MapINFOs[0] = layout;
        ASSERT_TRUE(UntilNaming());
    }
    GameSequence_Option* CardOf(const std::string& title) {
        for (auto* c : seq->_AvaiOptions)
            if (c->Title() == title && c->node().ActiveSelf()) return c;
        return nullptr;
    }
    // Names a block as a drop of the card with that title would.
    void Name(GameSequence_Block* block, const std::string& title) {
        GameSequence_Option* card = CardOf(title);
        ASSERT_NE(card, nullptr) << title;
        block->ChangeTouching(true);
        ASSERT_TRUE(seq->TargetOfDraggName(*card));
    }
    // Names every block right, except that the titles of the listed pairs are swapped.
    void NameAll(std::vector<std::pair<size_t, size_t>> swaps = {}) {
        std::vector<std::string> titles;
        for (auto* b : seq->_PlayingBlocks) titles.push_back(b->myCorrectName);
        for (auto [a, b] : swaps) std::swap(titles[a], titles[b]);
        for (size_t i = 0; i < titles.size(); ++i) Name(seq->_PlayingBlocks[i], titles[i]);
    }
    rt::Vec2 Centre(rt::Node& n) {
        return n.Position() + rt::Vec2{(0.5f - n.Layout().pivot.x) * n.Size().x, 0};
    }
    // Drags a card with the pointer, as a finger would, to a point.
    void Drag(GameSequence_Option& card, rt::Vec2 to) {
        rt::Vec2 from = Centre(card.node());
        PointerDown(from);
        for (int i = 1; i <= 6; ++i) PointerMove(from + (to - from) * (float(i) / 6));
        PointerUp(to);
        Frames(1);
    }
    void Judge() {
        Press("_BTNSubmit");
        ASSERT_EQ(seq->CurrentPhase(), Phase::Judging);
        ASSERT_TRUE(RunUntil([&] { return seq->CurrentPhase() != Phase::Judging; }, 20));
    }

    Seq* seq = nullptr;
};

TEST_F(SequenceTest, TheGameOpensOnRoundOneWithoutAPregameAndSubmitWaitsForEveryName) {
    EXPECT_EQ(seq->_TxtRoundCounter->GetText(), "~ ROUND 1 ~");
    EXPECT_TRUE(overlay->_BackHomeBTN->ActiveSelf());
    EXPECT_TRUE(overlay->_CTNScoreHeader->ActiveSelf());
    ASSERT_EQ(seq->_PlayingBlocks.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seq->_PlayingBlocks[size_t(i)]->node().Parent(), seq->_MLanes[size_t(i)]);
        EXPECT_FLOAT_EQ(seq->_PlayingBlocks[size_t(i)]->myStartX, seq->BoardWidth() / 6 * i);
    }
    EXPECT_EQ(seq->_AvaiOptions.size(), 5u);
    EXPECT_FALSE(seq->_AllSongOptionsOBJ[5]->node().ActiveSelf());
    EXPECT_FALSE(Active("_BTNSubmit"));
    for (size_t i = 0; i + 1 < 5; ++i)
        Name(seq->_PlayingBlocks[i], seq->_PlayingBlocks[i]->myCorrectName);
    EXPECT_FALSE(Active("_BTNSubmit"));
    seq->ClickSubmit();  // one block is still unnamed: nothing
    EXPECT_EQ(seq->CurrentPhase(), Phase::Naming);
    Name(seq->_PlayingBlocks[4], seq->_PlayingBlocks[4]->myCorrectName);
    EXPECT_TRUE(Active("_BTNSubmit"));
    // A tap on a named block gives its card back and the submit goes again.
    seq->_PlayingBlocks[2]->TapMe();
    EXPECT_FALSE(seq->_PlayingBlocks[2]->imNamed);
    EXPECT_NE(CardOf(seq->_PlayingBlocks[2]->myCorrectName), nullptr);
    EXPECT_FALSE(Active("_BTNSubmit"));
}

TEST_F(SequenceTest, ADroppedCardNamesTheUnnamedBlockUnderItAndNeverANamedOne) {
    GameSequence_Block* first = seq->_PlayingBlocks[0];
    GameSequence_Option* a = seq->_AvaiOptions[0];
    GameSequence_Option* b = seq->_AvaiOptions[1];
    const std::string titleA = a->Title(), titleB = b->Title();
    Drag(*a, Centre(first->node()));
    EXPECT_TRUE(first->imNamed);
    EXPECT_EQ(first->myDisplayName->GetText(), titleA);
    EXPECT_FALSE(a->node().ActiveSelf());
    EXPECT_FALSE(first->imTouching);

    // Onto the block already named: the card goes home and the block keeps its title.
    Drag(*b, Centre(first->node()));
    EXPECT_EQ(first->myGivenName, titleA);
    EXPECT_TRUE(b->node().ActiveSelf());
    Seconds(0.3);
    EXPECT_NEAR(b->node().AnchoredPosition().x, b->myOriginPostion.x, 0.5f);
    EXPECT_NEAR(b->node().AnchoredPosition().y, b->myOriginPostion.y, 0.5f);
    for (auto* block : seq->_PlayingBlocks) EXPECT_EQ(block->imNamed, block == first);

    // Dropped where no block lies, it goes home too.
    Drag(*b, {360, 40});
    Seconds(0.3);
    EXPECT_NEAR(b->node().AnchoredPosition().y, b->myOriginPostion.y, 0.5f);
    Drag(*b, Centre(seq->_PlayingBlocks[3]->node()));
    EXPECT_EQ(seq->_PlayingBlocks[3]->myGivenName, titleB);
}

TEST_F(SequenceTest, BlocksUnderTheCursorPlayTheirSongsAtAShareOfTheVolume) {
    GameSequence_Block* b0 = seq->_PlayingBlocks[0];  // columns 0-1
    GameSequence_Block* b1 = seq->_PlayingBlocks[1];  // columns 1-2
    const float column = seq->BoardWidth() / 6;
    seq->CursorDragged(column * 0.5f, true);
    Press("LetsPlayMusic");
    Seconds(0.15);
    EXPECT_TRUE(b0->Sounding());
    EXPECT_FALSE(b1->Sounding());
    EXPECT_FLOAT_EQ(b0->mPLAYER->Volume(), 1.0f);
    // Into column 1 (2 s in): the second block starts from its own opening.
    Seconds(1.6);
    ASSERT_TRUE(b1->Sounding());
    Seconds(0.15);
    EXPECT_FLOAT_EQ(b0->mPLAYER->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(b1->mPLAYER->Volume(), 0.5f);
    EXPECT_NEAR(b1->mPLAYER->Time(), seq->GetTimePointFromXPosition(seq->CursorX() - b1->myStartX),
                0.1);
    EXPECT_NEAR(b0->mPLAYER->Time(), seq->GetTimePointFromXPosition(seq->CursorX()), 0.1);
    // Past the first block's end the second and the third share the mix.
    Seconds(2.3);
    EXPECT_FALSE(b0->Sounding());
    EXPECT_TRUE(seq->_PlayingBlocks[2]->Sounding());
    EXPECT_FLOAT_EQ(b1->mPLAYER->Volume(), 0.5f);

    // Dragging the cursor stops the board; the sweep ends at the board's end.
    seq->CursorDragged(seq->CursorX(), true);
    EXPECT_FALSE(seq->_IsPlayingMusic);
    EXPECT_FALSE(b1->Sounding());
    seq->CursorDragged(seq->BoardWidth() * 5, false);
    EXPECT_FLOAT_EQ(seq->CursorX(), seq->BoardWidth());
    Press("LetsPlayMusic");  // from the end: back to the start
    EXPECT_LT(seq->CursorX(), column * 0.1f);
    EXPECT_TRUE(b0->Sounding());
    Seconds(12.1);
    EXPECT_FALSE(seq->_IsPlayingMusic);
    for (auto* b : seq->_PlayingBlocks) EXPECT_FALSE(b->Sounding());
}

TEST_F(SequenceTest, EightBlocksWithSixRightEarnThirtyPlusEightPlusTwenty) {
    StartOn(Seq::kLevel3[3]);
    ASSERT_EQ(seq->_PlayingBlocks.size(), 8u);
    NameAll({{0, 5}});
    Press("_BTNSubmit");
    EXPECT_FALSE(Active("_CTNOptions"));
    EXPECT_FALSE(Active("_Cursor"));
    EXPECT_TRUE(Active("_CTNScoreCheck"));
    // Each block is judged with its song from the start at full volume for two seconds.
    Seconds(0.1);
    EXPECT_TRUE(seq->_PlayingBlocks[0]->signWrong->ActiveSelf());
    EXPECT_TRUE(seq->_PlayingBlocks[0]->Sounding());
    EXPECT_FLOAT_EQ(seq->_PlayingBlocks[0]->mPLAYER->Volume(), 1.0f);
    EXPECT_EQ(seq->myLIVES, 4);
    Seconds(2);
    EXPECT_TRUE(seq->_PlayingBlocks[1]->signCorrect->ActiveSelf());
    EXPECT_FALSE(seq->_PlayingBlocks[0]->Sounding());
    EXPECT_EQ(seq->_TxtResultScore->GetText(), "Score +5");
    ASSERT_TRUE(RunUntil([&] { return seq->CurrentPhase() == Phase::RoundDone; }, 16));
    EXPECT_EQ(seq->_SCORE, 30 + 8 + 20);
    EXPECT_EQ(seq->myLIVES, 3);
    EXPECT_EQ(seq->_TxtResultBonus->GetText(), "Correct 6/8 : +8\nProducer bonus: +20");
    EXPECT_EQ(overlay->_TxtScoreHeader->GetText(), "58");
    EXPECT_TRUE(Active("_BTNNextRound"));

    // Lives carry into the next round: three wrong titles there end the game after the third
    // one's two seconds, with blocks still unjudged.
    Press("_BTNNextRound");
    ASSERT_TRUE(UntilNaming());
    EXPECT_EQ(seq->_TxtRoundCounter->GetText(), "~ ROUND 2 ~");
    EXPECT_EQ(seq->myLIVES, 3);
    NameAll({{0, 1}, {2, 3}});  // blocks 0 to 3 wrong
    Press("_BTNSubmit");
    Seconds(3 * 2 - 0.1);
    EXPECT_EQ(seq->myLIVES, 0);
    EXPECT_FALSE(GameOverShown());
    Seconds(0.2);
    EXPECT_TRUE(GameOverShown());
    EXPECT_EQ(seq->CurrentPhase(), Phase::Over);
    EXPECT_FALSE(seq->_PlayingBlocks[3]->signWrong->ActiveSelf());
    EXPECT_EQ(overlay->_TXTScore->GetText(), "Score: 58");
}

TEST_F(SequenceTest, ARoundAllRightEarnsFivePerBlockAndBothBonuses) {
    NameAll();
    Judge();
    EXPECT_EQ(seq->_SCORE, 5 * 5 + 20 + 20);
    EXPECT_EQ(seq->myLIVES, 5);
    EXPECT_EQ(seq->_ROUND, 1);
}

}  // namespace
