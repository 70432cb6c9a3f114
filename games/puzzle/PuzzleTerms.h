#pragma once
// The stage label of the puzzle games; their other texts come from the term tables
// (gamekit::GameText).
#include <string>

class PuzzleTerms {
  public:
    // "LEVEL 3" for stage 2.
    static std::string StageLabel(int stage);
};
