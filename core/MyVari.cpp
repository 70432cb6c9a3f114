/*
 * Builds scene names and preference keys from a game's type and index, and reads saved results
 * through them. The variants for the playing game pass the two static identity fields on, so these
 * must be set before such a call. Saved stars and puzzle progress are read with limits, and the
 * percentage builds on the limited progress.
 */
#include "core/MyVari.h"

#include <algorithm>
#include <climits>

#include "core/GameInfo.h"
#include "core/MyUtilities.h"

namespace {
std::string Suffix(int a, int b) {
    return std::to_string(a) + "_" + std::to_string(b);
}
}  // namespace

std::string MyVari::MiniGameSceneByID(int gtd, int gid) {
    return _MiniGameScenePrefix + Suffix(gtd, gid);
}

std::string MyVari::GetLeaderboardID(int gtd, int gid) {
    return _PrefixLeaderBoard + Suffix(gtd, gid);
}

std::string MyVari::GetKeyForBestStarOfAGame(int gtd, int gid) {
    return _PrefixBestStar + Suffix(gtd, gid);
}

std::string MyVari::GetKeyForPuzzleProgress(int gID) {
    return _PrefixPuzzleProgress + std::to_string(gID);
}

std::string MyVari::GetPlayingLeaderboardID() {
    return GetLeaderboardID(_PlayingGameType, _PlayingGameID);
}

std::string MyVari::GetKeyForBestStarOfPlayingGame() {
    return GetKeyForBestStarOfAGame(_PlayingGameType, _PlayingGameID);
}

int MyVari::GetBestStarOfAGame(int gtd, int gid) {
    return MyUtilities::GetSaveIntIn(GetKeyForBestStarOfAGame(gtd, gid), 0, 0, 3);
}

int MyVari::GetBestStarOfPlayingGame() {
    return GetBestStarOfAGame(_PlayingGameType, _PlayingGameID);
}

int MyVari::GetProgressOfPuzzle(int gID) {
    // At most every stage of the game; never below none.
    const GameInfo* game = game_catalogue::Find(GameType::Puzzle, gID);
    // A game missing from the catalogue has no known stage count, so its saved progress gets no
    // practical upper limit.
    int amount = game ? game->levelCount : INT_MAX;
    // The max keeps the upper limit from falling below the lower one if a stage count is negative.
    return MyUtilities::GetSaveIntIn(GetKeyForPuzzleProgress(gID), 0, 0, std::max(amount, 0));
}

int MyVari::GetPercentageOfPuzzleCompletion(int gID) {
    const GameInfo* game = game_catalogue::Find(GameType::Puzzle, gID);
    int amount = game ? game->levelCount : 0;
    if (amount <= 0) return 0;
    // Multiplying first keeps the fraction: 7 of 30 stages is 700 / 30, shown as 23, where 7 / 30
    // would already be 0.
    return GetProgressOfPuzzle(gID) * 100 / amount;
}

std::string MyVari::NameOfWeekDayLocalized() {
    return MyUtilities::TranslatedString("Common/WeekDay" +
                                         std::to_string(MyUtilities::GetDayOfWeekInt()));
}
