#pragma once
// Platform game services: sign-in, scores reported to leaderboards by id, and the
// leaderboard screen. Completions run on the main thread during a later frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace rt {

class LeaderboardService {
  public:
    using SignedIn = std::function<void(bool ok)>;
    using Closed = std::function<void()>;
    virtual ~LeaderboardService() = default;
    virtual void SignIn(SignedIn done) = 0;
    virtual bool IsSignedIn() const = 0;
    // A score below the board's best is kept out (the board holds each player's best).
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual std::optional<std::int64_t> Best(const std::string& leaderboardId) const = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId, Closed onClosed = {}) = 0;
};

}  // namespace rt
