/*
 * Interface for copying text to a clipboard and reading it back.
 */
#pragma once
#include <string>

namespace rt {

class ClipboardService {
  public:
    virtual ~ClipboardService() = default;
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

}  // namespace rt
