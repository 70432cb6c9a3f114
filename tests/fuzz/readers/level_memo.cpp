// The memories level list: five tagged lines a stage, a stage count fixed by the game. The
// first byte chooses the stage count so that short and long games are both read.
#include "games/puzzle/MemoLevelList.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(level_memo) {
    const int stages = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 130;
    if (!input.empty()) input.remove_prefix(1);
    const MemoLevelList list(std::string(input), stages, "memories.txt");
    for (int s = -1; s <= list.StageCount(); ++s) {
        const LevelEntry<MemoStage> e = list.Stage(s);
        if (e.Ok()) (void)e.stage->Info().size();
    }
}
