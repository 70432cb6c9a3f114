// The settings file of the data folder, read through the real file path.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "runtime/storage/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(settings_file) {
    // The name is built once and each run overwrites the same file; the process id keeps fuzzers
    // that run side by side off each other's input.
    static const std::string path =
        (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
        "/vyr-fuzz-settings-" + std::to_string(getpid()) + ".json";
    // The file must be closed before LoadFile, or buffered bytes may not have reached it yet.
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    rt::Settings settings;
    std::string error;
    settings.LoadFile(path, &error);
    (void)settings.Describe();
    (void)settings.GetInt("content.root", 0);
    (void)settings.GetBool("dev", false);
    std::remove(path.c_str());
}
