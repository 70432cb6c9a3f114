// Runs every file of a stored corpus through one registered reader: `fuzz_replay NAME DIR...`.
// A reader that crashes, trips a sanitizer or hangs on a stored input fails the test; an
// unknown name or an empty corpus fails too, so a renamed reader cannot pass by running nothing.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace vyr_fuzz {
namespace {

std::map<std::string, Body>& Bodies() {
    static std::map<std::string, Body> bodies;
    return bodies;
}

}  // namespace

bool Register(const char* name, Body body) {
    Bodies()[name] = body;
    return true;
}

}  // namespace vyr_fuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s NAME CORPUS_DIR_OR_FILE...\nreaders:", argv[0]);
        for (const auto& [name, body] : vyr_fuzz::Bodies())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    auto found = vyr_fuzz::Bodies().find(argv[1]);
    if (found == vyr_fuzz::Bodies().end()) {
        std::fprintf(stderr, "no reader named %s\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(argv[i], ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(argv[i], ec)) {
            files.emplace_back(argv[i]);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no corpus files for %s\n", argv[1]);
        return 1;
    }
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        found->second(input);
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], files.size());
    return 0;
}
