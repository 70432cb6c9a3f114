#pragma once
// Per-request options shared by every asynchronous operation of the net library.
#include <atomic>
#include <cstddef>
#include <memory>

namespace rt {

// Set the flag to true to cancel; the request then completes into nothing.
using CancelToken = std::shared_ptr<const std::atomic<bool>>;

struct NetOptions {
    CancelToken cancel;
    // Requests normally die with the scene that started them; an object that outlives scene
    // changes (an overlay, a manager) sets this so that its requests survive them.
    bool keepAcrossScenes = false;
    // The largest answer accepted, counted after any decompression; 0: the client's default.
    // A larger answer fails the request and is never held whole in memory.
    std::size_t maxBytes = 0;
};

// Answer limits that fit what is fetched. Requests allowed more than kSmall are "large": they
// never take the last free worker, so a stalled photo cannot hold up a list or a feed.
namespace body_limit {
inline constexpr std::size_t kSmall = std::size_t{8} << 20;
inline constexpr std::size_t kList = std::size_t{4} << 20;    // tables, lists, answers of services
inline constexpr std::size_t kFeed = std::size_t{4} << 20;    // news and promotion feeds
inline constexpr std::size_t kPhoto = std::size_t{40} << 20;  // one picture
inline constexpr std::size_t kSong = std::size_t{64} << 20;   // one song or sound
}  // namespace body_limit

}  // namespace rt
