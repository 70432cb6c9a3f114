/*
 * Hands finished requests from worker threads to the thread that pumps. PostCompletion appends a
 * context and its callback under the queue lock; PumpCompletions refreshes the generation, takes
 * the whole queue and runs what is not cancelled. The last generation seen is kept in an atomic,
 * so other threads read it without calling the source.
 */
#include "runtime/net/Completions.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "runtime/net/RequestContext.h"

namespace rt::net {
namespace {

struct Pending {
    RequestContext context;
    std::function<void()> deliver;
};

struct Globals {
    std::mutex sourceMutex;
    std::function<std::uint64_t()> source;
    std::atomic<std::uint64_t> published{0};
    std::mutex queueMutex;
    std::vector<Pending> queue;
};

Globals& G() {
    static Globals g;
    return g;
}

}  // namespace

void SetGenerationSource(std::function<std::uint64_t()> source) {
    Globals& g = G();
    std::lock_guard lock(g.sourceMutex);
    g.source = std::move(source);
    g.published.store(g.source ? g.source() : 0, std::memory_order_release);
}

std::uint64_t CurrentGeneration() {
    Globals& g = G();
    std::lock_guard lock(g.sourceMutex);
    // The source runs with sourceMutex held, so it must not call back into this function or
    // SetGenerationSource.
    std::uint64_t generation = g.source ? g.source() : 0;
    g.published.store(generation, std::memory_order_release);
    return generation;
}

std::size_t PumpCompletions() {
    CurrentGeneration();  // lets workers see a scene change and abort their transfers
    std::vector<Pending> batch;
    {
        std::lock_guard lock(G().queueMutex);
        // Callbacks run after the lock is released, so one may post again; that entry waits for
        // the next pump.
        batch.swap(G().queue);
    }
    std::size_t delivered = 0;
    for (Pending& item : batch) {
        if (item.context.IsCancelled()) continue;
        item.deliver();
        ++delivered;
    }
    return delivered;
}

namespace detail {

void PostCompletion(const RequestContext& context, std::function<void()> deliver) {
    std::lock_guard lock(G().queueMutex);
    G().queue.push_back({context, std::move(deliver)});
}

std::uint64_t PublishedGeneration() {
    return G().published.load(std::memory_order_acquire);
}

}  // namespace detail
}  // namespace rt::net
