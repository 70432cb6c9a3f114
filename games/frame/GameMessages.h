#pragma once
// The operations the overlay, the coin manager and the games call on a game's controller by
// name (rt::SendMessage). Stored nowhere, but scripts and the overlay rely on the spelling.
namespace game_messages {
inline constexpr const char* kMakeANewGame = "MakeANewGame";
inline constexpr const char* kGameToPause = "GameToPause";
inline constexpr const char* kGameToResume = "GameToResume";
inline constexpr const char* kYouFailed = "YouFailed";
inline constexpr const char* kOnTimeUp = "onTimeUp";
inline constexpr const char* kBoughtHelp = "BoughtHelp";
}  // namespace game_messages
