/*
 * Holds the reading and checking rules that the level list parsers build on. ReadTable fetches a
 * list's text, Lines and Fields cut it up, and Number, Integer and IsPlainFileName accept or
 * refuse single fields. Refusals come back as an empty optional or false, so the caller words the
 * error, using Quote to show the offending field. Nothing here keeps state between calls.
 */
#include "games/puzzle/LevelListText.h"

#include "runtime/core/SafeFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/AppServices.h"
#include "core/MyUtilities.h"

namespace {

bool Digits(const std::string& s, size_t from, size_t to) {
    // An empty range is not a number, which is what makes "", "-", ".5" and "5." fail in
    // NumberShape.
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The shape of a number: [-]digits[.digits]. from_chars alone would take exponents and "inf".
bool NumberShape(const std::string& s, bool allowSign, bool allowPoint) {
    size_t start = 0;
    if (allowSign && !s.empty() && s[0] == '-') start = 1;
    // Only the first point is looked for; in "1.2.3" the second one lands in the range after it
    // and fails as a non-digit.
    size_t point = s.find('.', start);
    if (point == std::string::npos) return Digits(s, start, s.size());
    return allowPoint && Digits(s, start, point) && Digits(s, point + 1, s.size());
}

}  // namespace

std::vector<std::string> LevelListText::Lines(const std::string& text) {
    static const std::string kBom = "\xEF\xBB\xBF";
    // compare clamps to the text's length, so a text shorter than the three mark bytes simply does
    // not match. Left in place, the mark would become part of the first field of stage 0.
    if (text.compare(0, kBom.size(), kBom) == 0)
        return MyUtilities::ExtractStringArrayFromString(text.substr(kBom.size()));
    return MyUtilities::ExtractStringArrayFromString(text);
}

std::vector<std::string> LevelListText::Fields(const std::string& line,
                                               const std::string& separator) {
    return MyUtilities::GetStringArrayBySplitAString(line, separator);
}

std::optional<float> LevelListText::Number(const std::string& text, bool allowSign) {
    if (!NumberShape(text, allowSign, true)) return std::nullopt;
    float value = 0;
    // from_chars ignores the locale, so "." is the decimal point on each device. The shape is
    // already checked, so what can still fail here is mainly a value out of float's range.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> LevelListText::Integer(const std::string& text, bool allowSign) {
    if (!NumberShape(text, allowSign, false)) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits too large for an int, such as "99999999999", pass the shape test and are refused here
    // instead of wrapping round.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool LevelListText::IsPlainFileName(const std::string& name) {
    // The empty test must come first, because name[0] is read in the same condition.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    if (name.find("..") != std::string::npos) return false;
    for (char c : name) {
        // Explicit ranges keep the answer independent of the locale; the bytes of accented or
        // other non-ASCII letters fall outside them and are refused.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> LevelListText::ReadTable(const std::string& relativePath,
                                                    std::string* error) {
    // Without a tables folder the relative path is used as it stands, so it resolves against the
    // working directory.
    std::string path =
        App().tablesDir.empty() ? relativePath : App().tablesDir + "/" + relativePath;
    std::string text;
    std::string why;
    rt::FileRead read = rt::ReadSmallFile(path, kMaxBytes, text, &why);
    if (read != rt::FileRead::Ok) {
        // The caller may pass a null error when the reason does not matter. A missing file is
        // reported by its path, other failures by the reader's own reason.
        if (error)
            *error = read == rt::FileRead::Missing ? "cannot read the level list " + path
                                                   : "cannot read the level list " + why;
        return std::nullopt;
    }
    return text;
}

std::string LevelListText::Quote(const std::string& text) {
    constexpr size_t kShown = 60;
    std::string out = "\"";
    // The limit counts bytes of the source text, not of the output, where one control byte grows
    // to four characters.
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A tab (0x09) comes out as \x09: the high four bits give "0", the low four "9". Bytes
        // from 0x80 up pass unchanged, so UTF-8 text stays readable.
        if (c < 0x20 || c == 0x7F) {
            static const char* kHex = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    if (text.size() > kShown) out += "...";
    return out + "\"";
}
