/*
 * Keeps the best score per board id in memory and mirrors it to a JSON file when a folder is
 * given. The constructor loads the file once; after that the map is the source, and each improved
 * score rewrites the whole file. The screen is built from the map when it is opened and doesn't
 * follow later scores. Its close callback is held in onClosed_ until the panel closes, then handed
 * to the completion queue.
 */
#include "runtime/platform/LocalLeaderboards.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/core/SafeFile.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/OverlayWidgets.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace fs = std::filesystem;

namespace rt {

namespace {
const Color kBackground = Color::Hex(0x141A2E);
const Color kRowA = Color::Hex(0x1E2640);
const Color kRowB = Color::Hex(0x19203A);
const Color kRowHighlight = Color::Hex(0x2F5BC4);
const Color kSubtle = Color::Hex(0xAEB6CF);
constexpr float kListTop = 220;     // from the top of the screen
constexpr float kListBottom = 200;  // above the close button
constexpr float kMinRow = 48, kMaxRow = 64;
}  // namespace

LocalLeaderboards::LocalLeaderboards(std::string folder) : folder_(std::move(folder)) {
    // When the node is freed without Close(), the waiting callback is dropped, not run.
    panel_.onGone = [this] { onClosed_ = nullptr; };
    LoadFile();
}

std::string LocalLeaderboards::FilePath() const {
    return folder_.empty() ? std::string() : (fs::path(folder_) / kFileName).string();
}

void LocalLeaderboards::LoadFile() {
    std::string path = FilePath();
    if (path.empty()) return;
    std::string text;
    std::string why;
    rt::FileRead read = rt::ReadSmallFile(path, kMaxFileBytes, text, &why);
    // No file yet is the normal first run: the boards stay empty and nothing is logged.
    if (read == rt::FileRead::Missing) return;
    if (read == rt::FileRead::Refused) rt::LogWarning(why);
    // Parsing without exceptions yields a discarded value on bad text, and an unsuccessful read
    // yields null. Neither is an object, so both take the path for invalid files below.
    nlohmann::json j =
        read == rt::FileRead::Ok ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    bool valid = j.is_object();
    // One bad entry rejects the whole file: {"a": 10, "b": 2.5} loads neither board, since 2.5 is
    // no integer. Nothing enters best_ until every entry has passed.
    if (valid)
        for (auto& [id, v] : j.items()) valid = valid && v.is_number_integer() && !id.empty();
    if (!valid) {
        // Kept for inspection rather than silently replaced by an empty board.
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        std::string aside = path + ".corrupt-" + std::to_string(stamp);
        std::error_code ec;
        fs::rename(path, aside, ec);
        LogError("leaderboards: " + path + " is not a score file; moved to " + aside);
        return;
    }
    for (auto& [id, v] : j.items()) best_[id] = v.get<std::int64_t>();
}

// Returns true without a folder: keeping scores in memory only is not a failure.
bool LocalLeaderboards::SaveFile() const {
    std::string path = FilePath();
    if (path.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    nlohmann::json j = nlohmann::json::object();
    for (auto& [id, score] : best_) j[id] = score;
    // The temporary file sits beside the target, so the rename stays within one folder and
    // replaces the old scores in one step.
    std::string tmp = path + ".tmp";
    std::string text = j.dump(2) + "\n";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Each step runs even after an earlier one failed, so the file is closed in every case, while
    // "&& ok" keeps the first failure. The data is synced before the rename, so the final name
    // doesn't point at unwritten content.
    if (f) {
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) {
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    // The temporary file is removed and the scores stay in memory; the next improved score tries
    // the write again.
    if (!ok) {
        fs::remove(tmp, ec);
        LogError("leaderboards: cannot write " + path);
    }
    return ok;
}

void LocalLeaderboards::SignIn(SignedIn done) {
    signedIn_ = true;
    CompletionQueue::Post([done = std::move(done)] {
        if (done) done(true);
    });
}

void LocalLeaderboards::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    if (leaderboardId.empty()) {
        LogWarning("leaderboards: score reported without a leaderboard id");
        return;
    }
    auto it = best_.find(leaderboardId);
    // Ties count as no improvement: with 500 stored, 400 and 500 return without touching the file,
    // and 501 is saved.
    if (it != best_.end() && it->second >= score) return;
    best_[leaderboardId] = score;
    SaveFile();
}

std::optional<std::int64_t> LocalLeaderboards::Best(const std::string& leaderboardId) const {
    auto it = best_.find(leaderboardId);
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

void LocalLeaderboards::ShowLeaderboard(const std::string& leaderboardId, Closed onClosed) {
    // With no engine there is nothing to draw on, but the caller's callback is still queued so
    // that its flow goes on.
    if (!Engine::Current()) {
        CompletionQueue::Post(std::move(onClosed));
        return;
    }
    // A second request replaces the open screen; the first caller still hears it close.
    if (panel_.IsOpen()) Close();
    onClosed_ = std::move(onClosed);
    Build(leaderboardId);
}

void LocalLeaderboards::Close() {
    // This guard keeps the callback to one run: a second Close() finds the panel already shut and
    // posts nothing.
    if (!panel_.IsOpen()) return;
    panel_.Close();
    CompletionQueue::Post(std::move(onClosed_));
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onClosed_ = nullptr;
}

void LocalLeaderboards::Build(const std::string& highlightId) {
    using namespace overlay;
    Node& root = panel_.Open("_Leaderboard", overlay_order::kLeaderboard);
    AddBackdrop(root, "LeaderboardBackdrop", kBackground);
    Vec2 canvas = Engine::Get().CanvasSize();
    float width = std::min(620.0f, canvas.x - 60);

    Text& title = AddLabel(root, "TxtLeaderboardTitle", "Leaderboard", 52, Color::White());
    title.bold = true;
    title.node().Place({0.5f, 1}, {0, -60}, {width, 70}, {0.5f, 1});
    Text& sub = AddLabel(root, "TxtLeaderboardInfo", "Best scores on this device", 28, kSubtle);
    sub.node().Place({0.5f, 1}, {0, -140}, {width, 44}, {0.5f, 1});

    // The requested board first, then the others by id.
    std::vector<std::pair<std::string, std::string>> rows;
    // The requested board gets a row even without a stored score, so the player sees the board
    // that was asked for.
    if (!highlightId.empty()) {
        auto b = Best(highlightId);
        rows.push_back({highlightId, b ? std::to_string(*b) : "No score yet"});
    }
    for (auto& [id, score] : best_)
        if (id != highlightId) rows.push_back({id, std::to_string(score)});

    // Rows shrink from 64 to 48 units before any are dropped. On a canvas 1280 high, room is 860:
    // 10 rows get 64 each, while 30 rows are held at 48, of which 17 fit.
    float room = canvas.y - kListTop - kListBottom;
    float rowH = rows.empty() ? kMaxRow : std::clamp(room / float(rows.size()), kMinRow, kMaxRow);
    size_t fit = size_t(room / rowH);
    if (rows.size() > fit && fit > 0) {
        // The last place goes to the summary line. With 30 rows and 17 places, 16 boards stay and
        // the line reads "and 14 more".
        size_t hidden = rows.size() - (fit - 1);
        rows.resize(fit - 1);
        rows.push_back({"and " + std::to_string(hidden) + " more", ""});
    }
    if (rows.empty()) {
        Text& none = AddLabel(root, "TxtNoScores", "No scores yet", 32, kSubtle);
        none.node().Place({0.5f, 1}, {0, -kListTop}, {width, 60}, {0.5f, 1});
    }
    float fontSize = rowH * 0.5f;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only the first row can be the requested board, and only if an id was given.
        bool highlight = i == 0 && !highlightId.empty();
        Image& row =
            AddBox(root, "LeaderboardRow", highlight ? kRowHighlight : (i % 2 ? kRowB : kRowA));
        // Rows are spaced by rowH but drawn 4 units shorter, which leaves a gap between them.
        row.node().Place({0.5f, 1}, {0, -kListTop - float(i) * rowH}, {width, rowH - 4}, {0.5f, 1});
        Text& id = AddLabel(row.node(), "TxtBoardId", rows[i].first, fontSize, Color::White(),
                            TextAnchor::MiddleLeft);
        id.wrap = false;
        id.bestFit = true;
        // Id and score split the row 62 to 38, each 20 units from its edge. At width 620 the id
        // ends at 384.4 and the score starts at 394.4, so they can't overlap.
        id.node().Place({0, 0.5f}, {20, 0}, {width * 0.62f - 20, rowH - 8}, {0, 0.5f});
        Text& score = AddLabel(row.node(), "TxtBoardScore", rows[i].second, fontSize,
                               Color::White(), TextAnchor::MiddleRight);
        score.bold = true;
        score.wrap = false;
        score.bestFit = true;
        score.node().Place({1, 0.5f}, {-20, 0}, {width * 0.38f - 30, rowH - 8}, {1, 0.5f});
    }

    Button& close =
        AddButton(root, "LeaderboardCloseBTN", "Close", Color::Hex(0x2F6FED), Color::White());
    close.node().Place({0.5f, 0}, {0, 60}, {280, 90}, {0.5f, 0});
    close.AddListener([this] { Close(); });
}

}  // namespace rt
