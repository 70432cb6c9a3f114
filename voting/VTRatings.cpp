/*
 * Replays a tournament's matches into Elo ratings and stores them without overwriting other
 * uploads. UploadRatings reads the node with its version, RatingsAfter computes from the stored
 * values, MergedNode lays the results over the node, and the write applies if the version still
 * holds. A lost write starts over from a fresh read. ChartPositions stands apart and turns sorted
 * children into ranks.
 */
#include "voting/VTRatings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "runtime/core/Random.h"
#include "runtime/net/TreeDatabase.h"

namespace vt_ratings {

void CalculateTheELO(int& playerOneRating, int& playerTwoRating, int theWinnerOrder) {
    int s = theWinnerOrder == 0 ? 1 : 0;
    // The first side's expected score, taken before either rating changes: 0.5 for equal ratings,
    // about 0.09 at 1500 against 1900.
    float e = 1.0f / (1.0f + std::pow(10.0f, float(playerTwoRating - playerOneRating) / 400.0f));
    // The cast cuts toward zero. Two 1500s become 1505 and 1495; at 1500 against 1900 a first-side
    // win moves 9 points, and a loss (-0.9) moves none. What one side gains the other loses, so
    // the sum stays.
    int d = int((double(s) - double(e)) * 10.0);
    playerOneRating += d;
    playerTwoRating -= d;
}

int StoredRating(const nlohmann::json& node, int id) {
    if (!node.is_object()) return defELO;
    auto it = node.find(std::to_string(id));
    if (it == node.end()) return defELO;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_number_float()) {
        double v = it->get<double>();
        // The range is tested first because casting a double that does not fit an int is
        // undefined. A fraction is dropped: 1512.7 gives 1512.
        return std::isfinite(v) && std::fabs(v) < 1e9 ? int(v) : defELO;
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        size_t used = 0;
        try {
            int v = std::stoi(text, &used);
            // stoi stops at the first character it cannot use, so "1500x" uses 4 of 5 and falls
            // through to the default, as do texts on which it throws.
            if (used == text.size()) return v;
        } catch (const std::exception&) {
        }
    }
    return defELO;
}

std::map<int, int> RatingsAfter(const nlohmann::json& node, const std::vector<int>& ids,
                                const std::vector<VTMatchRecord>& record) {
    std::map<int, int> ratings;
    for (int id : ids) ratings[id] = StoredRating(node, id);
    for (const VTMatchRecord& m : record) {
        auto a = ratings.find(m[0]), b = ratings.find(m[1]);
        // A match naming an id outside ids is skipped whole, so neither side changes.
        if (a == ratings.end() || b == ratings.end()) continue;
        CalculateTheELO(a->second, b->second, m[2]);
    }
    return ratings;
}

nlohmann::json MergedNode(const nlohmann::json& node, const std::map<int, int>& ratings) {
    nlohmann::json merged = node.is_object() ? node : nlohmann::json::object();
    // Keys are decimal text, and a rating stored as text or a fraction becomes an integer here.
    for (const auto& [id, rating] : ratings) merged[std::to_string(id)] = rating;
    return merged;
}

namespace {

// The pause before write attempt n + 1 after n lost ones: full jitter on a doubling ceiling.
// Its own generator, seeded per process, so that voters started alike do not pause alike.
float Backoff(int lost) {
    static rt::Random jitter(rt::Random::EntropySeed());
    float ceiling = kFirstBackoff;
    // The ceiling is 0.05 after one loss, 0.1 after two and 0.8 from the fifth on.
    for (int i = 1; i < lost && ceiling < kLongestBackoff; ++i) ceiling *= 2;
    return jitter.Range(0.0f, std::min(ceiling, kLongestBackoff));
}

}  // namespace

rt::Routine UploadRatings(rt::TreeDatabase& db, std::string path, std::vector<int> ids,
                          std::vector<VTMatchRecord> record, std::shared_ptr<UploadOutcome> out) {
    auto fail = [&](std::string why) {
        out->error = std::move(why);
        out->finished = true;
    };
    auto read = std::make_shared<rt::Task<rt::VersionedValue>>(db.ReadWithVersion(path));
    co_await rt::WaitFor(read);
    if (!read->IsSucceeded()) {
        fail(read->Error());
        co_return;
    }
    // A missing node becomes JSON null, from which every entrant starts at the default and the
    // merge starts from an empty object.
    nlohmann::json current = read->Result().value.value_or(nlohmann::json());
    std::string version = read->Result().version;
    while (out->attempts < kMaxWriteAttempts) {
        ++out->attempts;
        // Computed again from the chart just read; carrying over the last attempt's ratings would
        // drop the other upload's changes.
        std::map<int, int> ratings = RatingsAfter(current, ids, record);
        auto write = std::make_shared<rt::Task<rt::ConditionalSetResult>>(
            db.ConditionalSet(path, MergedNode(current, ratings), version));
        co_await rt::WaitFor(write);
        // A failed request ends the upload at once; only a write that was refused for its version
        // is tried again.
        if (!write->IsSucceeded()) {
            fail(write->Error());
            co_return;
        }
        const rt::ConditionalSetResult& r = write->Result();
        if (r.applied) {
            out->written = std::move(ratings);
            out->basedOn = current;
            out->succeeded = true;
            out->finished = true;
            co_return;
        }
        // Another upload came first: pause a little, so that the uploads that collided do not
        // collide again at once, and start again from the chart as it is after the pause (what
        // the lost write saw is stale by then).
        if (out->attempts >= kMaxWriteAttempts) break;
        co_await rt::WaitRealSeconds(Backoff(out->attempts));
        read = std::make_shared<rt::Task<rt::VersionedValue>>(db.ReadWithVersion(path));
        co_await rt::WaitFor(read);
        if (!read->IsSucceeded()) {
            fail(read->Error());
            co_return;
        }
        current = read->Result().value.value_or(nlohmann::json());
        version = read->Result().version;
    }
    fail("the chart kept changing; votes not sent");
}

}  // namespace vt_ratings

namespace vt_ratings {

std::vector<ChartPosition> ChartPositions(
    const std::vector<std::pair<std::string, nlohmann::json>>& children, int listSize, int limit) {
    std::vector<ChartPosition> chart;
    for (auto it = children.rbegin(); it != children.rend() && int(chart.size()) < limit; ++it) {
        const std::string& key = it->first;
        int id = -1;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The number comes from the kept entries, so skipped keys leave no gap: keys 4, 99, 7 with
        // a list of 50 give 7 first and 4 second.
        if (ec != std::errc() || end != key.data() + key.size() || id < 0 || id >= listSize)
            continue;
        chart.push_back({int(chart.size()) + 1, id});
    }
    return chart;
}

}  // namespace vt_ratings
