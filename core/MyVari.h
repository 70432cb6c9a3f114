#pragma once
// Which mini-game is being played, and the names derived from a game's identity.
#include <string>

class MyVari {
  public:
    // Category of the current game: 0 Action, 1 Art, 2 Puzzle, 3 Multi. Written by whoever
    // opens a game, just before its scene loads; not persisted.
    static inline int _PlayingGameType = 0;
    // Index of the game inside its category.
    static inline int _PlayingGameID = 0;
    // Set once the home menu has created the long-lived global objects.
    static inline bool _CreatedGlobalObjects = false;

    static inline const std::string _MiniGameScenePrefix = "GAME_";
    static inline const std::string _PrefixBestStar = "BEST_STAR_";
    static inline const std::string _PrefixLeaderBoard = "Leaderboard_";
    static inline const std::string _PrefixPuzzleProgress = "Puzzle_Progress_";

    // "GAME_1_6": numbers are never padded.
    static std::string MiniGameSceneByID(int gtd, int gid);
    // "Leaderboard_1_6", also the preference key of the game's best score.
    static std::string GetLeaderboardID(int gtd, int gid);
    static std::string GetKeyForBestStarOfAGame(int gtd, int gid);
    // Puzzle games only: the type is not part of the key.
    static std::string GetKeyForPuzzleProgress(int gID);
    static std::string GetPlayingLeaderboardID();
    static std::string GetKeyForBestStarOfPlayingGame();

    static int GetBestStarOfAGame(int gtd, int gid);
    static int GetBestStarOfPlayingGame();
    static int GetProgressOfPuzzle(int gID);
    // progress * 100 / stage amount, truncated; 0 for an unknown game or no stages.
    static int GetPercentageOfPuzzleCompletion(int gID);

    // The localised name of today's week day ("Common/WeekDay0" on Sunday).
    static std::string NameOfWeekDayLocalized();
};
