#include "games/puzzle/PuzzleTerms.h"

#include <map>

#include "core/MyUtilities.h"
#include "runtime/core/Localization.h"

namespace {
const std::map<std::string, std::string>& English() {
    static const std::map<std::string, std::string> terms = {
        {"App/JigsawInstruction", "Drag each piece onto its place in the grid."},
        {"App/StageUnreadable", "This stage could not be loaded."},
        {"App/WatchPhoto", "Watch"},
    };
    return terms;
}
}  // namespace

std::string PuzzleTerms::Get(const std::string& key) {
    if (!rt::Localization::Global().Has(key)) {
        auto it = English().find(key);
        if (it != English().end()) return it->second;
    }
    return MyUtilities::TranslatedString(key);
}

std::string PuzzleTerms::StageLabel(int stage) {
    return "LEVEL " + std::to_string(stage + 1);
}
