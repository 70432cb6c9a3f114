// The spot-the-difference level list, with what the game derives from each stage.
#include "games/puzzle/DiffLevelList.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(level_diff) {
    const LevelList<DiffStage> list = DiffLevelList::Read(std::string(input));
    for (int s = -1; s <= list.StageCount(); ++s) (void)list.Stage(s);
    (void)list.Problems();
}
