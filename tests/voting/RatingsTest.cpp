/*
 * Checks the ratings behind the voting chart, from a single match to an upload shared by several
 * users. A stored node maps entrant IDs to ratings; RatingsAfter replays a tournament's match
 * record over it, and UploadRatings writes the result only if the node has not changed since it
 * was read, otherwise it reads and computes again. The upload tests run that routine on the
 * fixture's engine, against an embedded database or a fake server, and read the node back
 * afterwards. The last test covers turning stored children into chart positions.
 */
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeTreeServer.h"
#include "VotingFixture.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/RestTreeDatabase.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "voting/VTRatings.h"

using nlohmann::json;
using namespace vt_ratings;

// The winner gains 10 times its expected chance of losing, and the loser drops by as much, both
// cut towards zero. Equal ratings give 5. When 1500 beats 1600 the change is 6.4, so 6; when 1600
// wins it is 3.6, so 3.
TEST(VotingElo, RatingChangesOfOneMatch) {
    struct Case {
        int r1, r2, winner, want1, want2;
    } cases[] = {
        {1500, 1500, 0, 1505, 1495}, {1500, 1500, 1, 1495, 1505}, {1500, 1600, 0, 1506, 1594},
        {1500, 1600, 1, 1497, 1603}, {1900, 1500, 0, 1900, 1500},  // 400 above: 0.9 truncates
        {1900, 1500, 1, 1891, 1509},                               // -9.09 truncates to -9
    };
    for (const Case& c : cases) {
        // The function changes both ratings in place, so it works on copies and the case keeps its
        // inputs for the failure message.
        int a = c.r1, b = c.r2;
        CalculateTheELO(a, b, c.winner);
        EXPECT_EQ(a, c.want1) << c.r1 << " v " << c.r2 << " won by " << c.winner;
        EXPECT_EQ(b, c.want2) << c.r1 << " v " << c.r2 << " won by " << c.winner;
    }
}

// Numbers and numeric strings both count. Text, a boolean, an object, an absent key (6) and a null
// node all fall back to the default instead of failing.
TEST(VotingElo, StoredRatingsThatDoNotParseCountAsTheDefault) {
    json node = {{"1", 1620}, {"2", "1410"}, {"3", "abc"}, {"4", true}, {"5", json::object()}};
    EXPECT_EQ(StoredRating(node, 1), 1620);
    EXPECT_EQ(StoredRating(node, 2), 1410);
    for (int id : {3, 4, 5, 6}) EXPECT_EQ(StoredRating(node, id), defELO) << id;
    EXPECT_EQ(StoredRating(json(), 1), defELO);
}

TEST(VotingElo, AnEntrantCarriesTheChangesOfAllItsMatches) {
    // Entrant 7, already rated 1600, wins four matches in a row against fresh entrants.
    json node = {{"7", 1600}};
    std::vector<int> ids = {7, 1, 2, 3, 4};
    // A match is {first ID, second ID, winning side}, and the last value is a side, not an ID: {2,
    // 7, 1} means that 7 won. Entrant 7 changes sides so that both are covered.
    std::vector<VTMatchRecord> record = {{7, 1, 0}, {2, 7, 1}, {7, 3, 0}, {4, 7, 1}};
    // 1600 -> 1603 -> 1606 -> 1609 -> 1612: the node's value with only the last match applied
    // would be 1603.
    std::map<int, int> want = {{7, 1612}, {1, 1497}, {2, 1497}, {3, 1497}, {4, 1497}};
    EXPECT_EQ(RatingsAfter(node, ids, record), want);
}

namespace {
// The record of a full tournament over ids 100..115: side 0 always wins, so id 100 wins it.
std::vector<VTMatchRecord> FullRecord(std::vector<int>& ids) {
    // The caller's vector is an output: it is emptied and filled with the entrants in draw order.
    ids.clear();
    for (int i = 0; i < 16; ++i) ids.push_back(100 + i);
    std::vector<int> fighting = ids;
    std::vector<VTMatchRecord> record;
    // Winners stay in order, so neighbours meet in the next round: 100 beats 101, then 102, 104
    // and 108. The rounds have 8, 4, 2 and 1 matches, 15 in all, and as 16 halves evenly down to
    // one, nobody is left without an opponent.
    while (fighting.size() > 1) {
        std::vector<int> won;
        for (size_t k = 0; k + 1 < fighting.size(); k += 2) {
            record.push_back({fighting[k], fighting[k + 1], 0});
            won.push_back(fighting[k]);
        }
        fighting = won;
    }
    return record;
}
}  // namespace

class VotingUpload : public VotingFixture {};

TEST_F(VotingUpload, WritesExactlyTheSixteenEntrantsAsIntegers) {
    rt::SqliteTreeDatabase db(dir / "tree.sqlite");
    std::vector<int> ids;
    auto record = FullRecord(ids);
    auto seed = std::make_shared<rt::Task<rt::Done>>(
        db.UpdateChildren("VYR_Voting/Best_Song_202503", {{"5", 1700}}));
    auto out = std::make_shared<UploadOutcome>();
    ASSERT_TRUE(RunToEnd(UploadRatings(db, "VYR_Voting/Best_Song_202503", ids, record, out), out));
    ASSERT_TRUE(out->succeeded) << out->error;

    auto read = db.ReadOnce("VYR_Voting/Best_Song_202503");
    ASSERT_TRUE(RunUntil([&] { return read.IsCompleted(); }, 10));
    json node = read.Result().value_or(json());
    // Sixteen entrants plus the seeded entrant 5.
    ASSERT_EQ(node.size(), 17u);
    EXPECT_EQ(node["5"], 1700);  // another entrant's rating is kept
    for (int id : ids) {
        ASSERT_TRUE(node.contains(std::to_string(id))) << id;
        // Strings can be read back as ratings too, but an upload has to write integers.
        EXPECT_TRUE(node[std::to_string(id)].is_number_integer());
    }
    // Each opponent has won as many matches as 100 has, so the two are level every time and each
    // win adds 5: 1500 becomes 1520, above the 1515 asked for.
    EXPECT_GT(node["100"].get<int>(), defELO + 15);  // four wins
    // Computed from an empty node, which gives the same result because entrant 5 plays no match.
    EXPECT_EQ(out->written, RatingsAfter(json(), ids, record));
}

TEST_F(VotingUpload, TwoUsersUploadingAtOnceBothCount) {
    nettest::FakeTreeServer server("token");
    rt::HttpClient http;
    rt::RestTreeDatabase db(http, {.root = server.Url(), .authToken = "token"});
    const std::string path = "VYR_Voting/Best_MV_202503";
    // Both users pick the same two entrants: each upload alone moves them by 5.
    std::vector<int> ids = {1, 2};
    std::vector<VTMatchRecord> record = {{1, 2, 0}};
    auto first = std::make_shared<UploadOutcome>();
    auto second = std::make_shared<UploadOutcome>();
    rt::Node& host = Root().AddChild("Users");
    auto& runner = host.Add<rt::Component>();
    // Both routines run on one engine and take turns between frames, so their reads and writes can
    // overlap.
    runner.StartRoutine(UploadRatings(db, path, ids, record, first));
    runner.StartRoutine(UploadRatings(db, path, ids, record, second));
    ASSERT_TRUE(RunUntil([&] { return first->finished && second->finished; }, 30));
    ASSERT_TRUE(first->succeeded) << first->error;
    ASSERT_TRUE(second->succeeded) << second->error;

    auto read = db.ReadOnce(path);
    ASSERT_TRUE(RunUntil([&] { return read.IsCompleted(); }, 10));
    json node = read.Result().value_or(json());
    // If one upload overwrote the other, the node would stay at 1505 and 1495. Counted one after
    // the other, the second win starts from a lead of 10 and is worth 4.86, cut to 4, whichever
    // user comes first.
    EXPECT_EQ(node["1"], 1505 + 4);  // 1505 beats 1495 again: +4
    EXPECT_EQ(node["2"], 1495 - 4);
}

namespace {
// Forwards to a database; before the first conditional write goes out, another user's upload
// lands on the node.
class InterferedDatabase : public rt::TreeDatabase {
  public:
    // The inner database is held by reference and has to outlive this object. A null other_ means
    // that there is no upload left to slip in.
    InterferedDatabase(rt::TreeDatabase& inner, json otherUpload)
        : inner_(inner), other_(std::move(otherUpload)) {}

  protected:
    rt::Task<std::optional<json>> DoReadOnce(std::string p, const rt::NetOptions& o) override {
        return inner_.ReadOnce(p, o);
    }
    rt::Task<rt::TreeChildren> DoQueryLastByValue(std::string p, int n,
                                                  const rt::NetOptions& o) override {
        return inner_.QueryLastByValue(p, n, o);
    }
    rt::Task<rt::Done> DoUpdateChildren(std::string p, json c, const rt::NetOptions& o) override {
        return inner_.UpdateChildren(p, c, o);
    }
    rt::Task<rt::VersionedValue> DoReadWithVersion(std::string p,
                                                   const rt::NetOptions& o) override {
        return inner_.ReadWithVersion(p, o);
    }
    rt::Task<rt::ConditionalSetResult> DoConditionalSet(std::string p, json v, std::string ver,
                                                        const rt::NetOptions& o) override {
        // At this point the caller has already read its value and version. Waiting for the other
        // write to finish makes that version out of date before the conditional write is sent.
        // Clearing other_ limits this to the first try; without it every retry would lose as well.
        if (!other_.is_null()) {
            auto done = inner_.UpdateChildren(p, other_, o);
            EXPECT_TRUE(nettest::WaitFor(done));
            other_ = json();
        }
        return inner_.ConditionalSet(p, v, ver, o);
    }

  private:
    rt::TreeDatabase& inner_;
    json other_;
};
}  // namespace

TEST_F(VotingUpload, AnUploadThatLostToAnotherIsRecomputedFromTheNewValue) {
    nettest::FakeTreeServer server("token");
    rt::HttpClient http;
    rt::RestTreeDatabase rest(http, {.root = server.Url(), .authToken = "token"});
    InterferedDatabase db(rest, {{"1", 1505}, {"2", 1495}, {"9", 1530}});
    const std::string path = "VYR_Voting/Best_Photo_3_202503";
    auto out = std::make_shared<UploadOutcome>();
    ASSERT_TRUE(RunToEnd(UploadRatings(db, path, {1, 2}, {{1, 2, 0}}, out), out));
    ASSERT_TRUE(out->succeeded) << out->error;
    // The first try computes 1505 and 1495 from an empty node and is refused. The second reads the
    // other user's ratings and moves them by 4, to 1509 and 1491, while entrant 9 keeps its 1530.
    EXPECT_EQ(out->attempts, 2);

    auto read = rest.ReadOnce(path);
    ASSERT_TRUE(RunUntil([&] { return read.IsCompleted(); }, 10));
    EXPECT_EQ(read.Result().value_or(json()), json({{"1", 1509}, {"2", 1491}, {"9", 1530}}));
}

TEST_F(VotingUpload, AFailedReadIsReportedAndWritesNothing) {
    rt::HttpClient http;
    rt::RestTreeDatabase db(http,
                            {.root = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort())});
    std::vector<int> ids;
    auto record = FullRecord(ids);
    auto out = std::make_shared<UploadOutcome>();
    ASSERT_TRUE(RunToEnd(UploadRatings(db, "VYR_Voting/Best_Song_202503", ids, record, out), out));
    EXPECT_FALSE(out->succeeded);
    EXPECT_FALSE(out->error.empty());
    // A failed read ends the upload before it counts as an attempt.
    EXPECT_EQ(out->attempts, 0);
}

TEST(VotingChart, HighestFirstAndUnknownKeysLeftOut) {
    using Children = std::vector<std::pair<std::string, json>>;
    // Also checks that positions run 1, 2, 3 without gaps, even where unknown keys were dropped in
    // between.
    auto ids = [](const std::vector<ChartPosition>& chart) {
        std::vector<int> out;
        for (const ChartPosition& p : chart) {
            EXPECT_EQ(p.position, int(out.size()) + 1);
            out.push_back(p.id);
        }
        return out;
    };
    Children five = {{"4", 1480}, {"0", 1495}, {"9", 1500}, {"2", 1510}, {"7", 1530}};
    EXPECT_EQ(ids(ChartPositions(five, 113)), (std::vector<int>{7, 2, 9, 0, 4}));
    // Only 3 and 1 are usable IDs: "x" and "05a" are not whole numbers, -1 is negative and 200
    // lies beyond the 44 entries. Entrant 1 leads with 1600 against 1450.
    Children odd = {{"x", 1400},  {"3", 1450},   {"200", 1500},
                    {"-1", 1520}, {"05a", 1550}, {"1", 1600}};
    EXPECT_EQ(ids(ChartPositions(odd, 44)), (std::vector<int>{1, 3}));
    EXPECT_TRUE(ChartPositions({}, 44).empty());
}
