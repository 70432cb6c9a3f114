#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace makecontent {

struct ContentTables;
class JobOutput;

// What every job may read: all of it is fixed before the workers start.
struct JobContext {
    uint64_t seed = 1;
    const ContentTables* tables = nullptr;
    std::filesystem::path outDir;
    // The built-in tables folder, for media drawn after a list of its own (level lists).
    std::filesystem::path tablesDir;
    // "file:///..." address of the content root, for generated files that link to others.
    std::string contentUrl;
    // Address of the fan site the news articles link to.
    std::string site;
};

// One unit of work: makes the files of one asset (a song, a photo, ...). Jobs share nothing
// but the context, so they run in any order on any worker and still write the same bytes.
struct Job {
    std::string kind;
    int index = 0;
    double cost = 1.0;  // rough relative duration; the longest jobs start first
    std::function<void(const JobContext&, JobOutput&)> run;
};

using JobList = std::vector<Job>;

}  // namespace makecontent
