#pragma once
// The rating arithmetic of the voting tournament and the upload of a finished tournament's
// ratings into its chart node. The node holds one child per entrant ever voted on: its decimal
// voting id as key, its rating as an integer.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/net/TaskKind.h"
#include "runtime/routine/Routine.h"

namespace rt {
class TreeDatabase;
}

// One match as played: first entrant's id, second entrant's id, side picked (0 first, 1 second).
using VTMatchRecord = std::array<int, 3>;

namespace vt_ratings {

inline constexpr int defELO = 1500;
// Conditional writes that lost to another user's upload before giving up.
inline constexpr int kMaxWriteAttempts = 8;
// After a lost write the next one waits a random time up to kFirstBackoff seconds, doubling
// with each further loss up to kLongestBackoff: uploads that collided spread out instead of
// colliding again at once.
inline constexpr float kFirstBackoff = 0.05f;
inline constexpr float kLongestBackoff = 0.8f;

// Updates two ratings in place after a match won by side theWinnerOrder (0 or 1), K = 10.
void CalculateTheELO(int& playerOneRating, int& playerTwoRating, int theWinnerOrder);
// The entrant's rating in the node: its child parsed as an integer; 1500 when the node or the
// child is missing or the value is not an integer.
int StoredRating(const nlohmann::json& node, int id);
// Every entrant's rating after the record, in play order: each starts from its stored rating
// and carries the changes of all its matches.
std::map<int, int> RatingsAfter(const nlohmann::json& node, const std::vector<int>& ids,
                                const std::vector<VTMatchRecord>& record);
// The node with the entrants' ratings written over it; its other children are kept.
nlohmann::json MergedNode(const nlohmann::json& node, const std::map<int, int>& ratings);

struct UploadOutcome {
    bool finished = false;
    bool succeeded = false;
    int attempts = 0;            // conditional writes tried
    std::map<int, int> written;  // the ratings of the write that applied
    nlohmann::json basedOn;      // the node as stored when that write was computed
    std::string error;
};

// Reads the node with its version, computes the ratings and writes the node back only if it is
// unchanged; when another upload changed it in between, waits a short random time, reads the
// node again and computes again from it, up to kMaxWriteAttempts writes. The outcome is filled in
// when the sequence ends.
rt::Routine UploadRatings(rt::TreeDatabase& db, std::string path, std::vector<int> ids,
                          std::vector<VTMatchRecord> record, std::shared_ptr<UploadOutcome> out);

}  // namespace vt_ratings

namespace vt_ratings {

struct ChartPosition {
    int position;  // 1 is the highest rating
    int id;
};
// The chart of a node's children as the database returns them (ascending rating, the highest
// last): highest first, numbered from 1. A key that is not a decimal id inside 0..listSize-1
// (a list shortened since) is left out and takes no number; at most `limit` positions.
std::vector<ChartPosition> ChartPositions(
    const std::vector<std::pair<std::string, nlohmann::json>>& children, int listSize,
    int limit = 1 << 30);

}  // namespace vt_ratings
