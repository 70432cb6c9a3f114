#pragma once
// Per-request options shared by every asynchronous operation of the net library.
#include <atomic>
#include <memory>

namespace rt {

// Set the flag to true to cancel; the request then completes into nothing.
using CancelToken = std::shared_ptr<const std::atomic<bool>>;

struct NetOptions {
    CancelToken cancel;
    // Requests normally die with the scene that started them; an object that outlives scene
    // changes (an overlay, a manager) sets this so that its requests survive them.
    bool keepAcrossScenes = false;
};

}  // namespace rt
