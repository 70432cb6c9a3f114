#include "voting/VTPhotoLists.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/MyUtilities.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/TreeDatabase.h"

namespace vt_photos {

std::string LocalFileName(int m) {
    return _FilePhotoPrefix + std::to_string(m) + ".txt";
}

std::string PublishedFileName(int m, int version) {
    return _FilePhotoPrefix + std::to_string(m) + "_" + std::to_string(version) + ".txt";
}

std::string VersionNode(int m) {
    return "VYR_Voting/PhotoListFile" + std::to_string(m);
}

std::optional<int> ParseVersion(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

std::optional<int> ParseVersion(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        auto v = value.get<long long>();
        if (v < 0 || v > 1'000'000'000) return std::nullopt;
        return int(v);
    }
    if (value.is_string()) {
        auto v = ParseVersion(value.get<std::string>());
        if (v && *v >= 0) return v;
    }
    return std::nullopt;
}

bool NeedsVersionCheck(const std::string& storedCheckDate, int today, bool localFileExists) {
    if (!localFileExists) return true;
    std::optional<int> checked = ParseVersion(storedCheckDate);
    if (!checked) return true;
    return std::abs(long(today) - long(*checked)) > kCheckPeriod;
}

rt::Routine CheckUpdatePhoto(rt::TreeDatabase& db, rt::CloudStorage& storage, rt::HttpClient& http,
                             int m, std::string localFile, std::shared_ptr<CheckOutcome> out) {
    auto fail = [&](std::string why) {
        out->error = std::move(why);
        out->finished = true;
    };
    auto read =
        std::make_shared<rt::Task<std::optional<nlohmann::json>>>(db.ReadOnce(VersionNode(m)));
    co_await rt::WaitFor(read);
    if (!read->IsSucceeded()) {
        fail(read->Error());
        co_return;
    }
    MyUtilities::UpdateSaveString(_LastDateICheckForUpdate + std::to_string(m),
                                  MyUtilities::GetStringDate(0));
    std::error_code ec;
    const bool haveLocal = std::filesystem::is_regular_file(localFile, ec);
    std::optional<int> version =
        read->Result() ? ParseVersion(*read->Result()) : std::optional<int>();
    if (!version) {
        // Nothing published (or a value that is no version): the local copy, if any, stands.
        if (haveLocal) {
            out->succeeded = out->finished = true;
        } else {
            fail("no version of photo list " + std::to_string(m));
        }
        co_return;
    }
    out->version = *version;
    const std::string versionKey = _VersionOfDownloadedTxt + std::to_string(m);
    std::optional<int> stored = ParseVersion(MyUtilities::GetSaveString(versionKey, ""));
    if (haveLocal && stored && *stored >= *version) {
        out->succeeded = out->finished = true;
        co_return;
    }
    auto url = std::make_shared<rt::Task<std::string>>(
        storage.GetDownloadUrl(kBucketFolder, PublishedFileName(m, *version)));
    co_await rt::WaitFor(url);
    if (!url->IsSucceeded()) {
        fail(url->Error());
        co_return;
    }
    // The client writes a temporary file and renames it over the local copy only once a
    // successful answer is complete, so an error page never becomes the list.
    auto file = std::make_shared<rt::Task<std::string>>(http.Download(url->Result(), localFile));
    co_await rt::WaitFor(file);
    if (!file->IsSucceeded()) {
        fail(file->Error());
        co_return;
    }
    MyUtilities::UpdateSaveString(versionKey, std::to_string(*version));
    out->downloaded = true;
    out->succeeded = out->finished = true;
}

}  // namespace vt_photos
