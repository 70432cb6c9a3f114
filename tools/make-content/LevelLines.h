#pragma once
// Reading the level lists of content/levels that some photos are drawn after: one line of a
// list, exact separators, strict numbers. Anything malformed stops the run with the file and
// the line, so a photo is never drawn from a misread line.
#include <filesystem>
#include <string>
#include <vector>

namespace makecontent {

// Line `stage` (from 0) of the list, without its line break.
std::string LevelLine(const std::filesystem::path& file, int stage);
// The pieces between every occurrence of the exact separator; empty pieces are kept.
std::vector<std::string> SplitExact(const std::string& text, const std::string& separator);
// A decimal number that is the whole text; `where` names the line in the error.
float LevelNumber(const std::string& text, const std::string& where);
// "file:line" of stage `stage` of a list, for errors.
std::string LevelWhere(const std::filesystem::path& file, int stage);

}  // namespace makecontent
