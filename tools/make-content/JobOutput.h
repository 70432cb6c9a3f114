#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace makecontent {

// The files one job writes, named relative to the content root ("SONGS/m0.ogg").
class JobOutput {
  public:
    explicit JobOutput(std::filesystem::path root) : root_(std::move(root)) {}

    // Creates the parent folder, records the name and returns the full path to write.
    std::filesystem::path Prepare(const std::string& relative);

    void WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes);
    void WriteText(const std::string& relative, const std::string& text);

    const std::vector<std::string>& Files() const { return files_; }

  private:
    std::filesystem::path root_;
    std::vector<std::string> files_;
};

}  // namespace makecontent
