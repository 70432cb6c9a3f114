#pragma once
// A desktop has neither permission: the user's own folders are writable and nothing is
// tracked, so both requests are granted (in the next frame, like a phone's answer).
#include "runtime/platform/PermissionService.h"

namespace rt {

class DesktopPermissions : public PermissionService {
  public:
    void RequestStorage(Completion done) override;
    void RequestTracking(Completion done) override;
};

}  // namespace rt
