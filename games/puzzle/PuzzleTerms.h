#pragma once
// Interface texts of the puzzle games. Terms the language tables do not have yet show their
// English text here instead of the bare key.
#include <string>

class PuzzleTerms {
  public:
    // The localised term, or the English text known for it, or the key itself.
    static std::string Get(const std::string& key);
    // "LEVEL 3" for stage 2.
    static std::string StageLabel(int stage);
};
