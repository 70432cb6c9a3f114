#pragma once
// Adverts that pay a reward when watched to the end. The result is delivered exactly once,
// on the main thread during a later frame.
#include <functional>

namespace rt {

enum class RewardedResult { Completed, Skipped, Failed };

class RewardedAd {
  public:
    using Result = std::function<void(RewardedResult)>;
    virtual ~RewardedAd() = default;
    virtual bool IsReady() const = 0;
    virtual bool IsShowing() const = 0;
    // Failed when none is ready (or one is already showing).
    virtual void Show(Result onResult) = 0;
};

}  // namespace rt
