#pragma once
// The members' photo lists of the photo category: one versioned text file per member in the
// content bucket (one photo address per line), its current version in the tree database, and
// a local copy in the data folder that is checked against that version at most once in a
// short period.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/routine/Routine.h"

namespace rt {
class TreeDatabase;
class CloudStorage;
class HttpClient;
}  // namespace rt

namespace vt_photos {

inline const std::string _VersionOfDownloadedTxt = "Voting_VersionDownloadedList_";
inline const std::string _LastDateICheckForUpdate = "Voting_LastCheckUpdate";
inline const std::string _FilePhotoPrefix = "Voting_Mem";
inline const std::string kBucketFolder = "VYRGame/VotingTournament";
inline const std::string kSaveFolder = "VotingPhotoListFiles";
// A local copy checked within this many date units (yyyyMMdd numbers) is used as it is.
inline constexpr int kCheckPeriod = 6;

// "Voting_Mem3.txt": the local copy of member m's list.
std::string LocalFileName(int m);
// "Voting_Mem3_12.txt": the published file of member m at a version.
std::string PublishedFileName(int m, int version);
// "VYR_Voting/PhotoListFile3": the database value holding member m's current version.
std::string VersionNode(int m);

// Whether the version must be read before the local copy is used: no check date stored (or
// one that is not a number), a date number more than kCheckPeriod away from today's, or no
// local copy at all.
bool NeedsVersionCheck(const std::string& storedCheckDate, int today, bool localFileExists);
// A version as the database holds it: a JSON integer or decimal text; anything else is none.
std::optional<int> ParseVersion(const nlohmann::json& value);
std::optional<int> ParseVersion(const std::string& text);

// Whether downloaded bytes can be a list: UTF-8 text whose only control characters are line
// breaks and tabs. Anything else (a binary answer, a damaged file) is no list at all.
bool IsListText(std::string_view bytes);

struct CheckOutcome {
    bool finished = false;
    bool succeeded = false;
    bool downloaded = false;  // a newer list replaced the local copy
    int version = 0;          // the version read from the database
    std::string error;
};

// Reads member m's version; stores today's date under the check key; when the server's
// version is newer than the local copy's (or there is no local copy) downloads the published
// file over localFile (the old copy stays until the new one is complete) and stores the new
// version; bytes that are no list text are a failed download. The outcome is filled in when the
// sequence ends.
rt::Routine CheckUpdatePhoto(rt::TreeDatabase& db, rt::CloudStorage& storage, rt::HttpClient& http,
                             int m, std::string localFile, std::shared_ptr<CheckOutcome> out);

}  // namespace vt_photos
