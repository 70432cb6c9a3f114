/*
 * Answers both permission requests the same way: the completion is posted to the queue with
 * Granted instead of being called inside the request.
 */
#include "runtime/platform/DesktopPermissions.h"

#include "runtime/platform/CompletionQueue.h"

namespace rt {

namespace {
void Grant(PermissionService::Completion done) {
    CompletionQueue::Post([done = std::move(done)] {
        if (done) done(PermissionStatus::Granted);
    });
}
}  // namespace

void DesktopPermissions::RequestStorage(Completion done) {
    Grant(std::move(done));
}

void DesktopPermissions::RequestTracking(Completion done) {
    Grant(std::move(done));
}

}  // namespace rt
