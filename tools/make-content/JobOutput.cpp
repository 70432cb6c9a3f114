/*
 * Gives a job the paths it writes to and keeps the list of their names. Both write methods go
 * through Prepare, so the folder exists and the name is recorded before any byte is written.
 */
#include "tools/make-content/JobOutput.h"

#include <fstream>
#include <stdexcept>

namespace makecontent {

std::filesystem::path JobOutput::Prepare(const std::string& relative) {
    const std::filesystem::path full = root_ / relative;
    std::filesystem::create_directories(full.parent_path());
    files_.push_back(relative);
    return full;
}

void JobOutput::WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const auto full = Prepare(relative);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, as the stream stays failed through write.
    if (!out) throw std::runtime_error("cannot write " + full.string());
}

void JobOutput::WriteText(const std::string& relative, const std::string& text) {
    WriteBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace makecontent
