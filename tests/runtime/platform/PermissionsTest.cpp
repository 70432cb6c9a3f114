/*
 * Checks that desktop storage and tracking requests are both granted, with the answers arriving in
 * the next frame and never inside the call, so callers can rely on one order of events.
 */
#include <vector>

#include "PlatformFixture.h"
#include "runtime/platform/PermissionService.h"

using namespace rt;

class PermissionsTest : public PlatformTest {};

TEST_F(PermissionsTest, DesktopGrantsPermissionsInALaterFrame) {
    auto& perms = Platform::Get().Permissions();
    std::vector<PermissionStatus> got;
    perms.RequestStorage([&](PermissionStatus s) { got.push_back(s); });
    perms.RequestTracking([&](PermissionStatus s) { got.push_back(s); });
    EXPECT_TRUE(got.empty());
    Frames(1);
    EXPECT_EQ(
        got, (std::vector<PermissionStatus>{PermissionStatus::Granted, PermissionStatus::Granted}));
}
