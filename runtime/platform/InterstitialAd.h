#pragma once
// Full-screen adverts shown between games. Show consumes the loaded advert; Load again for
// the next one. Completions run on the main thread during a later frame.
#include <functional>

namespace rt {

class InterstitialAd {
  public:
    using Loaded = std::function<void(bool loaded)>;
    using Closed = std::function<void(bool shown)>;  // false: nothing was loaded
    virtual ~InterstitialAd() = default;
    virtual void Load(Loaded done = {}) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsShowing() const = 0;
    // onClosed runs exactly once: when the advert closes, or at once with false.
    virtual void Show(Closed onClosed) = 0;
};

}  // namespace rt
