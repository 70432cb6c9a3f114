/*
 * Checks the rhythm challenge in two layers. The first tests call the rules directly: which stage
 * a stored number plays, which lines of a note file are times, and where an orb is placed. The
 * scene tests then fill a content bucket with songs and notes, open the challenge, start the stage
 * and wait until it is armed, since the first drag is what sets the run going. From there a run
 * ends in a miss or in a win at the end of the song, while bad or absent downloads end at an alert
 * that costs no life.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "challenges/ChallengeGame.h"
#include "challenges/rhythm/BeatNotes.h"
#include "challenges/rhythm/WC_BeatControl.h"
#include "core/MyConstant.h"
#include "core/MyVari.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "tests/challenges/ChallengeMedia.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

// --- the rules without a scene ------------------------------------------------------------

TEST(BeatRules, AStoredStagePastTheListStartsItOver) {
    // The last index is 32. A number beyond it goes back to 0 and does not wrap by remainder,
    // which would turn 34 into 1; a negative number goes to 0 as well.
    const std::pair<int, int> cases[] = {{0, 0}, {32, 32}, {33, 0}, {34, 0}, {-1, 0}};
    for (auto [stored, played] : cases) EXPECT_EQ(beat::StageToPlay(stored), played) << stored;
    const beat::StageEntry e = beat::SplitStage("ftb12_Neon Harbor");
    EXPECT_EQ(e.fileName, "ftb12");
    EXPECT_EQ(e.title, "Neon Harbor");
    EXPECT_EQ(WC_BeatControl::_LIB_Stages.size(), size_t(beat::kStageCount));
}

// The eight lines left out are -2, 1e3, the 3 with a space before it, the empty line, abc, 1.2.3,
// 3600.5 and the long row of threes. A carriage return at the end is accepted, and so are "5." and
// ".75"; 3600 itself is the largest time allowed. The times keep the file's order, so 0.75 stays
// behind 5.
TEST(BeatRules, LinesThatAreNotTimesAreLeftOutNotPlayedAtTheStart) {
    int skipped = 0;
    const std::vector<float> times = beat::ParseNoteFile(
        "0.5\r\n1\n-2\n1e3\n 3\n\nabc\n4.25\n1.2.3\n5.\n.75\n3600\n"
        "3600.5\n33333333333333333333333333333333333333\n",
        &skipped);
    EXPECT_EQ(times, (std::vector<float>{0.5f, 1, 4.25f, 5, 0.75f, 3600}));
    EXPECT_EQ(skipped, 8);
    EXPECT_TRUE(beat::ParseNoteFile("", &skipped).empty());
    // The count is set anew by each call, not added to: the 8 from before is gone.
    EXPECT_EQ(skipped, 0);
}

TEST(BeatRules, AnOrbSitsWhereItsNoteMeetsTheShip) {
    beat::OrbPlacer placer;
    placer.startY = -173;
    // The styles are used in the order given here, beginning with 3. The gaps of 0.25 and 0.3 s
    // keep it, the gap of 1.2 s moves on to 1, and the last gap of 0.1 s stays there.
    placer.Reset({3, 1, 4, 0, 2});
    rt::Random random(5);
    const float times[] = {0.25f, 0.5f, 0.8f, 2.0f, 2.1f};
    const int styles[] = {3, 3, 3, 1, 1};  // a gap of 0.5 s or more starts the next style
    for (size_t i = 0; i < std::size(times); ++i) {
        const auto orb = placer.Next(times[i], random);
        // Height grows by 160 units per second of song, counted from one second before the note:
        // the note at 0.25 s sits at -173 + 160 * 1.25 = 27.
        EXPECT_FLOAT_EQ(orb.y, -173 + 160 * (times[i] + 1)) << i;
        EXPECT_EQ(orb.style, styles[i]) << i;
        if (i == 0) {
            EXPECT_EQ(orb.x, 0);
        }
    }
}

TEST(BeatRules, AnyGapBetweenNotesPlacesTheOrbInsideTheBand) {
    beat::OrbPlacer placer;
    placer.Reset({0, 1, 2, 3, 4});
    rt::Random random(3);
    // The times jump far ahead and then back, so the gaps are both huge and negative. 3.4e38 is
    // close to the largest float, and a step scaled up from it can become infinite; a result that
    // is not a number would fail both comparisons.
    for (float t : {0.0f, 3e37f, 0.1f, 3.4e38f, 1.0f}) {
        const float x = placer.Next(t, random).x;
        EXPECT_GE(x, -145.0f) << t;
        EXPECT_LE(x, 145.0f) << t;
    }
}

TEST(BeatRules, NotesATenthApartStayWithinThirtyUnitsAndInsideTheBand) {
    beat::OrbPlacer placer;
    placer.Reset({0, 1, 2, 3, 4});
    rt::Random random(9);
    float last = placer.Next(0, random).x;
    for (int i = 1; i < 3000; ++i) {
        const float x = placer.Next(0.1f * float(i), random).x;
        // The limit grows with the gap, and 0.1f * i is rounded, so a gap can come out slightly
        // over a tenth; the small tolerance covers that. An assert stops at the first bad note
        // instead of reporting thousands.
        ASSERT_LE(std::fabs(x - last), 30.0f + 1e-3f) << i;
        ASSERT_GE(x, -145.0f);
        ASSERT_LE(x, 145.0f);
        last = x;
    }
}

// --- the scene ------------------------------------------------------------------------------

// The puzzle games' whole-app fixture (content bucket in a temporary folder, the app's net,
// adverts that close at once), opening the challenge instead of a puzzle.
class BeatTest : public puzzletest::PuzzleTest {
  protected:
    // Writing the same name again replaces the file, which lets a test repair the bucket halfway
    // through. The stream closes at the end of the statement, so the bytes are on disk before the
    // game asks for them.
    void Remote(const std::string& name, const std::string& bytes) {
        const auto file = std::filesystem::path(content) / "VYRGame/FeelTheBeat" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A stage's song of `seconds` and notes every `gap` seconds from 0.5 s to its end.
    void RemoteStage(int number, double seconds, double gap) {
        Remote("ftb" + std::to_string(number) + ".mp3", challengetest::ToneBytes(seconds));
        std::string notes;
        // Notes stop 0.2 s before the song does: 2 s with a gap of 0.5 gives 0.5, 1.0 and 1.5.
        // std::to_string writes plain decimals without an exponent, a form the note parser
        // accepts.
        for (double t = 0.5; t < seconds - 0.2; t += gap) notes += std::to_string(t) + "\n";
        Remote("ftb" + std::to_string(number) + "time.txt", notes);
    }
    // Where the game keeps its downloaded copy, as opposed to the bucket that Remote fills. An
    // empty name gives the folder itself.
    std::filesystem::path Kept(const std::string& name) const {
        return data->Root() + "/FealBeat/" + name;
    }

    // Home first (it makes the overlay), then the challenge as the missions tab opens it.
    void OpenChallenge() {
        engine->LoadSceneNow("Home");
        Frames(4);
        MyVari::_PlayingGameType = int(GameType::Challenge);
        MyVari::_PlayingGameID = 0;
        engine->LoadSceneNow("WeeklyChallenge_0");
        Frames(4);
        game = &Find<WC_BeatControl>();
    }
    // Start, then wait until the stage is armed for the first drag.
    void StartStage() {
        Press("ClickStartTheGame");
        ASSERT_TRUE(RunUntil([&] { return game->thePAD->waitingForStart; }));
    }
    // Needs a stage that is armed, so StartStage comes first. The ship is left where these small
    // moves to the right put it.
    void DragToStart() {
        PointerDown({360, 500});
        PointerMove({370, 500});
        PointerMove({380, 500});
        PointerUp({380, 500});
    }
    // Steers the ship under the lowest orb not yet caught, as a perfect player would.
    void Steer() {
        // Orbs already caught and hidden pool entries are skipped, so the target is the next one
        // to reach the ship. The ship is set straight to its x at home height; with no orb left it
        // stays where it is.
        const WC_BeatNote* lowest = nullptr;
        float lowestY = std::numeric_limits<float>::max();
        for (WC_BeatNote* orb : game->_Pool) {
            if (!orb->node().ActiveSelf() || orb->imCatched) continue;
            const float y = orb->node().AnchoredPosition().y;
            if (y < lowestY) lowest = orb, lowestY = y;
        }
        if (lowest)
            game->_SHIP_Rect->SetAnchoredPosition(
                {lowest->node().AnchoredPosition().x, game->_ShipHome.y});
    }
    WC_BeatControl* game = nullptr;
};

TEST_F(BeatTest, OneMissedOrbFailsTheStageAndCostsALife) {
    prefs->SetInt("WC_Beat_Progress", 33);  // past the last stage: the list starts over
    RemoteStage(1, 3, 0.5);
    OpenChallenge();
    EXPECT_TRUE(Active("_Pregame"));
    EXPECT_EQ(game->_SONG_FileName, "ftb1");
    ASSERT_NO_FATAL_FAILURE(StartStage());
    DragToStart();
    ASSERT_TRUE(game->wePlaying);
    // The ship stays where the drag left it; the orbs wander off to the sides.
    ASSERT_TRUE(RunUntil([&] { return game->Ended(); }));
    EXPECT_FALSE(game->Won());
    Seconds(0.6f);
    EXPECT_TRUE(Active("_CPT_Fail"));
    EXPECT_EQ(Lives(), 4);
    // A loss leaves the stored number as it was: 33 is not rewritten to 0, although stage 0 was
    // the one played.
    EXPECT_EQ(prefs->GetInt("WC_Beat_Progress", -1), 33);
    EXPECT_EQ(prefs->GetString(ChallengeGame::kDoneKey, ""), "");
}

TEST_F(BeatTest, CatchingEveryOrbWinsAtTheEndOfTheSongAndTheReplayPlaysTheNextStage) {
    // More notes than the pool holds: the orbs that pass are placed again for the later notes.
    RemoteStage(1, 8, 0.1);
    // Three notes: only three orbs are placed, the rest of the pool stays hidden.
    RemoteStage(2, 2, 0.5);
    OpenChallenge();
    ASSERT_NO_FATAL_FAILURE(StartStage());
    // Without more notes than orbs no orb would have to be reused, and the test would prove
    // nothing about that. Before the drag the whole pool is already placed.
    ASSERT_GT(game->theTimingNode.size(), game->_Pool.size());
    EXPECT_EQ(game->OrbsPlaced(), int(game->_Pool.size()));
    DragToStart();
    ASSERT_TRUE(game->wePlaying);
    const double start = rt::Time().time - kStep;
    const double length = game->songClip->Length();
    // The ship is steered before each frame, so the loop runs the frames itself. The bound ends it
    // if the run never finishes, 3 s after the win is due.
    while (game->wePlaying && rt::Time().time < start + length + 5) {
        Steer();
        Frames(1);
    }
    ASSERT_TRUE(game->Won());
    // The win comes two seconds after the song's length has passed: about 10 s after the start for
    // this 8 s song.
    EXPECT_NEAR(rt::Time().time, start + length + 2, 3 * kStep);
    // The count reaches the number of notes, not of orbs, so orbs that were placed again have been
    // counted again.
    EXPECT_EQ(game->countingPool, int(game->theTimingNode.size()));
    EXPECT_EQ(prefs->GetString(ChallengeGame::kDoneKey, ""), "20250314");
    EXPECT_EQ(prefs->GetInt("WC_Beat_Progress", 0), 1);
    EXPECT_EQ(Lives(), 5);
    Seconds(0.6f);
    EXPECT_TRUE(Active("_CPT_Won"));

    // The next stage starts from the end panel without opening the scene again. Stage indexes
    // start at 0 and file names at 1, so the stored 1 plays ftb2.
    Press("LetPlayTheGame");
    ASSERT_TRUE(RunUntil([&] { return game->thePAD->waitingForStart; }));
    EXPECT_EQ(game->_SONG_FileName, "ftb2");
    EXPECT_EQ(game->LoadedStage(), 1);
    EXPECT_EQ(game->theTimingNode.size(), 3u);
    EXPECT_EQ(game->OrbsPlaced(), 3);
    int shown = 0;
    for (WC_BeatNote* orb : game->_Pool) shown += orb->node().ActiveSelf();
    EXPECT_EQ(shown, 3);
}

TEST_F(BeatTest, ADownloadThatIsNotASongKeepsNothingAndStopsAtTheAlert) {
    Remote("ftb1time.txt", "0.5\n1.0\n");
    Remote("ftb1.mp3", std::string(4000, 'x'));
    OpenChallenge();
    Press("ClickStartTheGame");
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    Seconds(0.5f);
    EXPECT_FALSE(Active("_PlayOBJs"));
    EXPECT_EQ(alerts->shown.size(), 1u);
    // The notes were fine, but they are not kept without their song, and the .dl files must be
    // gone as well.
    for (const char* name : {"ftb1.mp3", "ftb1time.txt", "ftb1.mp3.dl", "ftb1time.txt.dl"})
        EXPECT_FALSE(std::filesystem::exists(Kept(name))) << name;
    EXPECT_EQ(Lives(), 5);

    // Try again, now that the bucket holds the song.
    Remote("ftb1.mp3", challengetest::ToneBytes(2));
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return game->thePAD->waitingForStart; }));
    EXPECT_TRUE(std::filesystem::exists(Kept("ftb1.mp3")));
    EXPECT_TRUE(std::filesystem::exists(Kept("ftb1time.txt")));
    EXPECT_EQ(game->theTimingNode.size(), 2u);
}

TEST_F(BeatTest, AKeptSongThatNoLongerPlaysIsFetchedAgain) {
    RemoteStage(1, 2, 0.5);
    std::filesystem::create_directories(Kept(""));
    // Both files are present, so their existence alone would look like a finished download; the
    // song's bytes are what cannot be played.
    std::ofstream(Kept("ftb1.mp3"), std::ios::binary) << std::string(500, 'x');
    std::ofstream(Kept("ftb1time.txt")) << "0.5\n";
    OpenChallenge();
    ASSERT_NO_FATAL_FAILURE(StartStage());
    EXPECT_TRUE(alerts->shown.empty());
    // The bucket's file has three notes and the kept one had a single note, so the count tells
    // which was loaded. The notes are fetched again together with the song.
    EXPECT_GT(game->theTimingNode.size(), 1u);  // the bucket's notes, not the kept one
    EXPECT_GT(std::filesystem::file_size(Kept("ftb1.mp3")), 500u);
}

TEST_F(BeatTest, AMissingStageAsksToTryAgainAndCostsNoLife) {
    OpenChallenge();
    Press("ClickStartTheGame");
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    // Answer 1 gives up and leaves for Home, where answer 0 would try the download again.
    alerts->Answer(1);
    Frames(3);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
    EXPECT_EQ(Lives(), 5);
}

}  // namespace
