// The member-window level list against the seven member names.
#include "games/puzzle/EnlLevelList.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(level_enl) {
    // Static, so the names are built once and not for every input.
    static const std::vector<std::string> members = {"Kairo", "Seren", "Taevi", "Nilo",
                                                     "Ozen",  "Maru",  "Eiden"};
    const LevelList<EnlStage> list = EnlLevelList::Read(std::string(input), members);
    // Asks one past either end as well: with 3 stages, s runs from -1 to 3.
    for (int s = -1; s <= list.StageCount(); ++s) (void)list.Stage(s);
    (void)list.Problems();
}
