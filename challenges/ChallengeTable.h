#pragma once
// The one table of the weekly challenges: which challenge "WeeklyChallenge_" + n is. The
// schedule of the missions tab picks n per weekday; the catalogue's challenge row n gives the
// scene its identity.
#include <vector>

namespace rt {
class Node;
}

struct ChallengeRow {
    int n;
    const char* name;                         // for logs and tests
    void (*build)(rt::Node& root) = nullptr;  // null: the "coming soon" scene stays
};

const std::vector<ChallengeRow>& ChallengeTable();
const ChallengeRow* FindChallenge(int n);
