#include "challenges/ChallengeTable.h"

// One include per challenge's builder.
#include "challenges/dropball/DropBallScene.h"
#include "challenges/hideseek/HideSeekScene.h"
#include "challenges/oddone/OddOneScene.h"
#include "challenges/picturesong/P2SScene.h"
#include "challenges/rhythm/BeatScene.h"
#include "challenges/translation/TranslationScene.h"
#include "challenges/wrongfact/WrongFactScene.h"

const std::vector<ChallengeRow>& ChallengeTable() {
    // One row per challenge, in the order of n; a row's builder is set once it is playable.
    static const std::vector<ChallengeRow> rows = {
        {.n = 0, .name = "Rhythm", .build = &BuildBeatScene},
        {.n = 1, .name = "Translation", .build = &BuildTranslationScene},
        {.n = 2, .name = "Picture to song", .build = &BuildP2SScene},
        {.n = 3, .name = "Hide-and-seek", .build = &BuildHideSeekScene},
        {.n = 4, .name = "Drop-ball", .build = &BuildDropBallScene},
        {.n = 5, .name = "Wrong-fact", .build = &BuildWrongFactScene},
        {.n = 6, .name = "Odd-one-out", .build = &BuildOddOneScene},
    };
    return rows;
}

const ChallengeRow* FindChallenge(int n) {
    for (const ChallengeRow& row : ChallengeTable())
        if (row.n == n) return &row;
    return nullptr;
}
