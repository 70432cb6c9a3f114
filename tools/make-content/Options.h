#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace makecontent {

// Command line of make-content.
struct Options {
    uint64_t seed = 1;
    std::filesystem::path tables;
    std::filesystem::path out;
    std::filesystem::path font;
    // Address of the fan site that the news articles link to.
    std::string site = "https://lumo.vyr-fan.example";
    int jobs = 0;  // 0: one worker per hardware thread
    // --only: asset kind -> index ranges (inclusive); empty map = everything.
    std::map<std::string, std::vector<std::pair<int, int>>> only;

    // Parses argv; throws std::invalid_argument with a readable message.
    static Options Parse(int argc, char** argv);
    static std::string Usage();

    bool Selects(const std::string& kind, int index) const;
};

}  // namespace makecontent
