#pragma once
// What a running request needs to know to decide whether it is still wanted: its cancel
// token and the scene generation it was started in.
#include <cstdint>

#include "runtime/net/NetOptions.h"

namespace rt {

class RequestContext {
  public:
    RequestContext() = default;

    // Records the current generation; call on the main thread when the request starts.
    static RequestContext Begin(const NetOptions& options);

    // Main thread: asks the generation source itself, so a scene change is seen at once.
    bool IsCancelled() const;
    // Any thread: uses the generation last published by the main thread.
    bool ShouldAbort() const;

    std::uint64_t Generation() const { return generation_; }

  private:
    CancelToken cancel_;
    std::uint64_t generation_ = 0;
    bool keepAcrossScenes_ = true;
};

}  // namespace rt
