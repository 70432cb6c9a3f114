/*
 * Decides whether a request is still wanted. A set cancel flag ends it, and so does a scene
 * generation other than the one recorded in Begin, unless the request is kept across scenes.
 */
#include "runtime/net/RequestContext.h"

#include "runtime/net/Completions.h"

namespace rt {

RequestContext RequestContext::Begin(const NetOptions& options) {
    RequestContext ctx;
    ctx.cancel_ = options.cancel;
    ctx.keepAcrossScenes_ = options.keepAcrossScenes;
    ctx.generation_ = net::CurrentGeneration();
    return ctx;
}

bool RequestContext::IsCancelled() const {
    if (cancel_ && cancel_->load(std::memory_order_acquire)) return true;
    return !keepAcrossScenes_ && net::CurrentGeneration() != generation_;
}

bool RequestContext::ShouldAbort() const {
    if (cancel_ && cancel_->load(std::memory_order_acquire)) return true;
    return !keepAcrossScenes_ && net::detail::PublishedGeneration() != generation_;
}

}  // namespace rt
