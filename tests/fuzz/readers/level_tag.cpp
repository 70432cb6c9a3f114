// The name-tag level list.
#include "games/puzzle/TagLevelList.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(level_tag) {
    const LevelList<TagStage> list = TagLevelList::Read(std::string(input));
    // Even an empty list is asked for two stages, -1 and 0.
    for (int s = -1; s <= list.StageCount(); ++s) (void)list.Stage(s);
    (void)list.Problems();
}
