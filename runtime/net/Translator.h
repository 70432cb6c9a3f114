#pragma once
// Machine translation: completes once with the translated text or an error text.
#include <string>

#include "runtime/net/NetOptions.h"
#include "runtime/net/Task.h"

namespace rt {

class Translator {
  public:
    virtual ~Translator() = default;
    // Language codes as the service knows them ("en", "vi", ...).
    virtual Task<std::string> Translate(std::string text, std::string fromCode, std::string toCode,
                                        NetOptions options = {}) = 0;
};

}  // namespace rt
