#pragma once
// The text rules every level list shares: lines, exact separators, strict numbers and plain
// file names. A list is content shipped with the app, so anything that does not follow these
// rules is reported instead of being read as something else.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class LevelListText {
  public:
    // Lines end at "\n", "\r\n" or "\r"; a final break adds no empty line, an inner empty line
    // stays (it is a stage). A leading UTF-8 byte-order mark is dropped.
    static std::vector<std::string> Lines(const std::string& text);
    // The pieces between every occurrence of the exact, case-sensitive separator; empty pieces
    // are kept and nothing is trimmed.
    static std::vector<std::string> Fields(const std::string& line, const std::string& separator);
    // Decimal with "." as the point: digits, optionally "." and more digits, with an optional
    // leading "-" when allowSign. No exponent, no group separators, no spaces.
    static std::optional<float> Number(const std::string& text, bool allowSign);
    // A whole number with the same rules.
    static std::optional<int> Integer(const std::string& text, bool allowSign);
    // A name the storage can be asked for as it stands: 1 to 100 characters of A-Z, a-z, 0-9,
    // "_", "-" and ".", not beginning with "." and without "..". Anything else (paths, spaces,
    // control characters) could address another file.
    static bool IsPlainFileName(const std::string& name);
    // The text of a file of the built-in tables folder; empty with *error set when it cannot
    // be read.
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    static std::optional<std::string> ReadTable(const std::string& relativePath,
                                                std::string* error);
    // Shows a field in an error message: quoted, shortened, control characters escaped.
    static std::string Quote(const std::string& text);
};
