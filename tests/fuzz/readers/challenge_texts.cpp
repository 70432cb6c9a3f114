// The texts the weekly challenges read: the translation challenge's lyrics table and the
// translation service's answer, and the odd-one-out stage figures.
#include "challenges/oddone/WC_OddOne.h"
#include "challenges/translation/WC_Translation.h"
#include "games/puzzle/LevelListText.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(challenge_texts) {
    const std::string text(input);
    const std::vector<std::string> lines = LevelListText::Lines(text);
    // The first line names the block to look for, as a stage entry does.
    const std::string entry = lines.empty() ? std::string() : lines.front();
    (void)WC_Translation::ExtractLyrics(lines, entry);
    const std::string shown = WC_Translation::LyricsForShow(text);
    if (!shown.empty() && (shown.back() == '\n' || shown.back() == ' ')) __builtin_trap();
    for (const std::string& line : lines) {
        int pictures = 0, cell = 0;
        if (WC_OddOne::ParseStage(line, pictures, cell) && (pictures <= 0 || cell <= 0))
            __builtin_trap();
    }
}
