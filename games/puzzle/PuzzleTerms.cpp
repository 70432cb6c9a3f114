/*
 * Turns a zero-based stage index into the one-based label the player reads.
 */
#include "games/puzzle/PuzzleTerms.h"

std::string PuzzleTerms::StageLabel(int stage) {
    return "LEVEL " + std::to_string(stage + 1);
}
