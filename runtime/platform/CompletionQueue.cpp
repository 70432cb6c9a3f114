#include "runtime/platform/CompletionQueue.h"

#include <deque>
#include <memory>

#include "runtime/core/Engine.h"
#include "runtime/core/System.h"

namespace rt {

namespace {
std::deque<std::function<void()>> gQueue;
std::uint64_t gEpoch = 0;

class PlatformPump : public System {
  public:
    ~PlatformPump() override {
        // The engine is going away: nothing posted for its world may run in another one.
        CompletionQueue::Clear();
    }
    void EndFrame(float) override { CompletionQueue::Pump(); }
};
}  // namespace

void CompletionQueue::Attach() {
    Engine* e = Engine::Current();
    if (e && !e->GetSystem<PlatformPump>()) e->AddSystem(std::make_unique<PlatformPump>());
}

void CompletionQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    gQueue.push_back(std::move(fn));
    Attach();
}

std::size_t CompletionQueue::Pump() {
    if (gQueue.empty()) return 0;  // most frames: no deque made and freed
    std::deque<std::function<void()>> batch;
    batch.swap(gQueue);
    for (auto& fn : batch) fn();
    return batch.size();
}

std::size_t CompletionQueue::Pending() {
    return gQueue.size();
}

void CompletionQueue::Clear() {
    // Swapped out first: a dropped callback's destructor may post again.
    std::deque<std::function<void()>> dropped;
    dropped.swap(gQueue);
    ++gEpoch;
}

std::uint64_t CompletionQueue::Epoch() {
    return gEpoch;
}

}  // namespace rt
