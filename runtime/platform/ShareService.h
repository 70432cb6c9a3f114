#pragma once
// The share sheet: hands a message and an address to the system's sharing.
#include <string>

namespace rt {

class ShareService {
  public:
    virtual ~ShareService() = default;
    // toastText: what to tell the user where sharing is a copy (empty: the default text,
    // "Copied to the clipboard"). False when nothing could be shared.
    virtual bool Share(const std::string& message, const std::string& url,
                       const std::string& toastText = {}) = 0;
};

}  // namespace rt
