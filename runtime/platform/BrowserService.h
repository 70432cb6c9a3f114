#pragma once
// Opens web addresses outside the app (system browser) or in an in-app browser. Only
// http and https addresses are opened; anything else is refused with a reason.
#include <string>

namespace rt {

struct BrowserResult {
    bool ok = false;
    std::string error;  // why nothing was opened
};

class BrowserService {
  public:
    virtual ~BrowserService() = default;
    virtual BrowserResult Open(const std::string& url) = 0;
    virtual BrowserResult OpenInApp(const std::string& url) = 0;
};

}  // namespace rt
