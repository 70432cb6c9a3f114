#pragma once
// Percent-encoding for addresses, and masking of secrets in texts that may be shown.
#include <string>
#include <string_view>

namespace rt {

// Encodes every byte except A-Z a-z 0-9 - . _ ~ (and '/' when keepSlash).
std::string PercentEncode(std::string_view text, bool keepSlash = false);
// Decodes %XX sequences; false for a broken sequence or an encoded NUL.
bool PercentDecode(std::string_view text, std::string& out);
// "file://" + the encoded absolute path: a path "/a b" gives "file:///a%20b".
std::string FileUrlFromPath(std::string_view absolutePath);
// Replaces the secret, plain or percent-encoded, by "***".
std::string RedactSecret(std::string text, std::string_view secret);
// True when the address starts with the scheme followed by "://" (any case).
bool HasScheme(std::string_view url, std::string_view scheme);

}  // namespace rt
