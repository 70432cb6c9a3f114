#pragma once
// Translation through a self-hosted translation server: POST {address}/translate with the JSON
// members q, source, target and format "text"; the answer's "translatedText" is the result.
// Without an address every request fails at once with "Translation service not configured".
#include <string>

#include "runtime/net/Translator.h"

namespace rt {

class HttpClient;

class HttpTranslator final : public Translator {
  public:
    struct Settings {
        std::string address;      // "https://host[:port][/base]"; empty: not configured
        std::string apiKey;       // sent as "api_key" when set; masked out of error texts
        long totalTimeoutMs = 0;  // 0: the client's setting
    };

    // The client must outlive the translator.
    HttpTranslator(HttpClient& http, Settings settings);

    bool IsConfigured() const { return !settings_.address.empty(); }

    Task<std::string> Translate(std::string text, std::string fromCode, std::string toCode,
                                NetOptions options = {}) override;

  private:
    HttpClient& http_;
    Settings settings_;
};

}  // namespace rt
