#pragma once
// The main-thread side of the net library: completion callbacks are queued by worker
// threads and delivered only by PumpCompletions(), which the engine calls once per frame.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace rt {
class RequestContext;
}

namespace rt::net {

// The engine's scene generation; a request started in one generation is cancelled as soon
// as the source reports another. Without a source the generation is always 0.
void SetGenerationSource(std::function<std::uint64_t()> source);
std::uint64_t CurrentGeneration();

// Runs the callbacks of requests that completed since the last call, in completion order,
// on the calling thread. Callbacks of cancelled requests are dropped. Returns how many ran.
std::size_t PumpCompletions();

namespace detail {
void PostCompletion(const RequestContext& context, std::function<void()> deliver);
// The generation as last seen on the main thread; safe to read from any thread.
std::uint64_t PublishedGeneration();
}  // namespace detail

}  // namespace rt::net
