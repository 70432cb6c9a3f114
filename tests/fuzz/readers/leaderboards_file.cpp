// The stored leaderboards of the data folder; a file that is not scores is moved aside.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/platform/LocalLeaderboards.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(leaderboards_file) {
    namespace fs = std::filesystem;
    // The process id keeps fuzzers running side by side out of each other's folder.
    static const fs::path folder =
        fs::temp_directory_path() / ("vyr-fuzz-boards-" + std::to_string(getpid()));
    std::error_code ec;
    // Starts each input from an empty folder, so files left by an earlier one cannot affect the
    // result.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string path = (folder / rt::LocalLeaderboards::kFileName).string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    // Opened only after fclose, so the reader sees all the input's bytes.
    rt::LocalLeaderboards boards(folder.string());
    for (const auto& [id, best] : boards.Scores()) (void)boards.Best(id);
    fs::remove_all(folder, ec);
}
