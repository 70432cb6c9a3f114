/*
 * Percent-encodes and decodes text, builds file URLs on top of the encoder, and masks secrets.
 * RedactSecret encodes the secret with the same PercentEncode, so it also finds a secret that was
 * placed in a URL that way.
 */
#include "runtime/net/UrlCoding.h"

#include <cctype>

namespace rt {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    // The search resumes after the inserted text; otherwise replacing "*" by "***" would match its
    // own output and never end.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::string PercentEncode(std::string_view text, bool keepSlash) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' ||
            (keepSlash && c == '/')) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

bool PercentDecode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be present: "%4" at the end fails, while "%41" gives 4 * 16 + 1 = 65,
        // an 'A'. On failure out keeps what was decoded so far.
        if (i + 2 >= text.size()) return false;
        int hi = HexValue(text[i + 1]);
        int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') return false;
        out += c;
        i += 2;
    }
    return true;
}

std::string FileUrlFromPath(std::string_view absolutePath) {
    return "file://" + PercentEncode(absolutePath, true);
}

std::string RedactSecret(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    ReplaceAll(text, secret, "***");
    std::string encoded = PercentEncode(secret);
    // A secret such as "a/b" may also appear as "a%2Fb". When encoding changes nothing, the first
    // pass has already covered it.
    if (encoded != secret) ReplaceAll(text, encoded, "***");
    return text;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size() + 3) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) !=
            std::tolower(static_cast<unsigned char>(scheme[i]))) {
            return false;
        }
    }
    return url.substr(scheme.size(), 3) == "://";
}

}  // namespace rt
