/*
 * Brings a local text file up to date with a versioned published copy. CheckUpdatePhoto runs the
 * sequence: it reads the current version from the database, compares it with the one in the save
 * strings, then downloads to a staging file, tests the bytes and renames. The version is saved
 * last, so it does not run ahead of the file. NeedsVersionCheck is for the caller, as the routine
 * itself does not ask it. Every exit sets finished on the shared outcome.
 */
#include "voting/VTPhotoLists.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // The whole text must be a number: "12" gives 12, while "12a", " 12", an empty text and a
    // value beyond int give none. "-3" passes here, so callers that need a version test the sign.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

std::optional<int> ParseVersion(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        auto v = value.get<long long>();
        // The range is tested on the wide type, so the cast to int cannot lose digits.
        if (v < 0 || v > 1'000'000'000) return std::nullopt;
        return int(v);
    }
    if (value.is_string()) {
        auto v = ParseVersion(value.get<std::string>());
        if (v && *v >= 0) return v;
    }
    return std::nullopt;
}

bool IsListText(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F) return false;
            ++i;
            continue;
        }
        // A UTF-8 sequence: its lead byte, then continuation bytes, shortest form only.
        const int more = c >= 0xC2 && c <= 0xDF   ? 1
                         : c >= 0xE0 && c <= 0xEF ? 2
                         : c >= 0xF0 && c <= 0xF4 ? 3
                                                  : -1;
        // Tested before any continuation byte is read: with one byte left and one more needed, 1
        // >= 1 rejects the cut-off sequence.
        if (more < 0 || size_t(more) >= bytes.size() - i) return false;
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        // These second bytes would give overlong forms (E0, F0), UTF-16 surrogates (ED) or code
        // points above U+10FFFF (F4).
        if ((c == 0xE0 && b1 < 0xA0) || (c == 0xED && b1 > 0x9F) || (c == 0xF0 && b1 < 0x90) ||
            (c == 0xF4 && b1 > 0x8F))
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(bytes[i + size_t(k)]) & 0xC0) != 0x80) return false;
        i += size_t(more) + 1;
    }
    return true;
}

bool NeedsVersionCheck(const std::string& storedCheckDate, int today, bool localFileExists) {
    if (!localFileExists) return true;
    std::optional<int> checked = ParseVersion(storedCheckDate);
    if (!checked) return true;
    // The numbers are subtracted as they are, not as calendar days: from 31 January to 1 February
    // is 201 - 131 = 70, so a new month brings a check. A clock set back counts too.
    return std::abs(long(today) - long(*checked)) > kCheckPeriod;
}

// The three services are held by reference across the waits and must outlive the routine;
// localFile is its own copy.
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
    // Saved after a successful read, so a failed one leaves the old check date in place.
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
    // A saved version counts only while its file exists. With 12 saved, a published 12 ends here
    // and 13 downloads.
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
    // The client writes a file of its own and keeps it only once a successful answer is
    // complete, so an error page never becomes the list; what arrived replaces the local copy
    // only when it is list text, so neither does a binary answer.
    const std::string staged = localFile + ".dl";
    auto file = std::make_shared<rt::Task<std::string>>(http.Download(url->Result(), staged));
    co_await rt::WaitFor(file);
    if (!file->IsSucceeded()) {
        fail(file->Error());
        co_return;
    }
    std::string bytes;
    {
        // The block closes the stream before the file is renamed or removed, which Windows can
        // refuse while it is open.
        std::ifstream in(staged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!IsListText(bytes)) {
        std::filesystem::remove(staged, ec);
        fail("photo list " + std::to_string(m) + " is not text");
        co_return;
    }
    std::filesystem::rename(staged, localFile, ec);
    if (ec) {
        std::filesystem::remove(staged, ec);
        fail("cannot keep photo list " + std::to_string(m));
        co_return;
    }
    // Saved before the rename, a failure there would mark the old list as the new version and
    // later checks would skip the download.
    MyUtilities::UpdateSaveString(versionKey, std::to_string(*version));
    out->downloaded = true;
    out->succeeded = out->finished = true;
}

}  // namespace vt_photos
