#pragma once
// Phone permissions the app asks for: storage (to save pictures on some phones) and the
// tracking authorisation. Completions run on the main thread during a later frame.
#include <functional>

namespace rt {

enum class PermissionStatus { Granted, Denied };

class PermissionService {
  public:
    using Completion = std::function<void(PermissionStatus)>;
    virtual ~PermissionService() = default;
    virtual void RequestStorage(Completion done) = 0;
    virtual void RequestTracking(Completion done) = 0;
};

}  // namespace rt
