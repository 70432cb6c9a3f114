#pragma once
// Leaderboards kept on this device: the best score per id in leaderboards.json in the
// caller's folder (written whole to a temporary file, then renamed over the old one), and a
// screen in the platform layer (_Leaderboard) listing the stored bests with a close button
// (LeaderboardCloseBTN). Without a folder the scores last for the run only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "runtime/platform/LeaderboardService.h"
#include "runtime/platform/OverlayPanel.h"

namespace rt {

class LocalLeaderboards : public LeaderboardService {
  public:
    // Reads the stored scores; a file that cannot be read as scores is moved aside to
    // leaderboards.json.corrupt-<unix time> and the boards start empty.
    explicit LocalLeaderboards(std::string folder = {});

    void SignIn(SignedIn done) override;
    bool IsSignedIn() const override { return signedIn_; }
    void ReportScore(const std::string& leaderboardId, std::int64_t score) override;
    std::optional<std::int64_t> Best(const std::string& leaderboardId) const override;
    void ShowLeaderboard(const std::string& leaderboardId, Closed onClosed = {}) override;

    std::string FilePath() const;
    const std::map<std::string, std::int64_t>& Scores() const { return best_; }
    static constexpr const char* kFileName = "leaderboards.json";
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  private:
    void LoadFile();
    bool SaveFile() const;
    void Build(const std::string& highlightId);
    void Close();

    std::string folder_;
    std::map<std::string, std::int64_t> best_;
    bool signedIn_ = false;
    OverlayPanel panel_;
    Closed onClosed_;
};

}  // namespace rt
