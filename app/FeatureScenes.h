#pragma once
// Names of the scenes the home menu opens besides the games.
#include <array>
#include <string>

namespace feature_scenes {
inline const std::string kVoting = "VotingTournament";
inline const std::string kGallery = "DAVU_Gallery";
inline const std::string kHoroscope = "DAVU_Horoscope";
inline const std::string kWebtoon = "DAVU_Webtoon";
inline const std::string kEntryQuiz = "Unlock-Era";
inline const std::string kMembers = "FanMembers";
inline const std::string kSongs = "FanSongs";
}  // namespace feature_scenes
