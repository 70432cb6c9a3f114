// The MV-scene level list and the video names taken from it.
#include "games/puzzle/MvLevelList.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(level_mv) {
    const LevelList<MvStage> list = MvLevelList::Read(std::string(input));
    (void)MvLevelList::VideoNames(list);
    for (int s = -1; s <= list.StageCount(); ++s) (void)list.Stage(s);
}
