/*
 * Reads one line of a level list and splits and converts its fields, throwing on a missing file, a
 * missing line or a bad number.
 */
#include "tools/make-content/LevelLines.h"

#include <fstream>
#include <stdexcept>

namespace makecontent {

std::string LevelLine(const std::filesystem::path& file, int stage) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::string line;
    for (int i = 0; i <= stage; ++i) {
        if (!std::getline(in, line))
            throw std::runtime_error(file.string() + " has no stage " + std::to_string(stage));
    }
    // Binary mode keeps the '\r' of Windows line ends, which would otherwise stick to the last
    // field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::vector<std::string> SplitExact(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // For the last piece the count is huge and substr stops at the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return parts;
}

float LevelNumber(const std::string& text, const std::string& where) {
    size_t used = 0;
    float v = 0;
    try {
        v = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stof stops at the first foreign character: "12px" uses 2 of 4 and is refused.
    if (used == 0 || used != text.size()) throw std::runtime_error(where + ": bad number " + text);
    return v;
}

std::string LevelWhere(const std::filesystem::path& file, int stage) {
    return file.string() + ":" + std::to_string(stage + 1);
}

}  // namespace makecontent
