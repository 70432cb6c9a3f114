// make-content: builds the media of the content root (songs, sounds, pictures, reward photos,
// feeds) from the tables in content/, deterministically from a seed.

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Options.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {
namespace {

// file:// address of a local folder, with the characters that are not allowed in a URL path
// percent-encoded.
std::string FileUrl(const std::filesystem::path& dir) {
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "file://";
    // Works byte by byte, as unsigned so that the shift below gives 0 to 15 for bytes above 127
    // too. A space becomes %20, and a UTF-8 é becomes %C3%A9.
    for (const unsigned char c : dir.generic_string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

// Cores this process may run on (taskset and container limits included), not just the
// machine's count.
int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    // Process id 0 means the caller. If the call fails, the count below is used instead.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the count is unknown.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Asks each kind for its full set of jobs and keeps those the options select, so an index means
// the same with or without a selection.
JobList SelectedJobs(const Options& options, const ContentTables& tables) {
    std::set<std::string> known;
    JobList jobs;
    for (const AssetKind& kind : AllAssetKinds()) {
        // Noted even when none of the kind's jobs is selected, so the check below objects to
        // unknown names and not to empty selections.
        known.insert(kind.name);
        JobList all;
        kind.addJobs(tables, all);
        for (Job& job : all) {
            if (options.Selects(job.kind, job.index)) jobs.push_back(std::move(job));
        }
    }
    for (const auto& [kind, ranges] : options.only) {
        if (!known.count(kind)) {
            std::string list;
            for (const auto& name : known) list += " " + name;
            // Thrown outside the block in Run that handles option errors, so it ends in main with
            // status 1 and no usage text.
            throw std::invalid_argument("unknown kind in --only: " + kind + " (known:" + list +
                                        ")");
        }
    }
    // Longest first, so the last worker to finish does not start a song at the very end.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.cost > b.cost; });
    return jobs;
}

// Returns 0 on success, 1 if a job failed and 2 for bad options; what it throws is turned into 1
// by main.
int Run(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options options;
    try {
        options = Options::Parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "make-content: %s\n%s", e.what(), Options::Usage().c_str());
        return 2;
    }

    const ContentTables tables = ContentTables::Load(options.tables);
    // Chosen before the output folder is created, so an unknown kind leaves no folder behind.
    JobList jobs = SelectedJobs(options, tables);

    std::filesystem::create_directories(options.out);
    JobContext context;
    context.seed = options.seed;
    // Points at a local of this function, which outlives the workers because they are joined
    // below.
    context.tables = &tables;
    context.outDir = std::filesystem::absolute(options.out).lexically_normal();
    // Must follow the line that sets outDir, from which the address is made.
    context.contentUrl = FileUrl(context.outDir);
    context.tablesDir = options.tables;
    context.site = options.site;

    if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    // IMG_Init returns the set of formats that are ready, so both bits have to be there; a nonzero
    // result could mean just one of them.
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) !=
        (IMG_INIT_PNG | IMG_INIT_JPG)) {
        throw std::runtime_error(std::string("IMG_Init: ") + IMG_GetError());
    }
    TextPainter::Configure(options.font);

    int workers = options.jobs > 0 ? options.jobs : UsableCores();
    // No more workers than jobs, but at least one: 16 cores and 3 jobs give 3, and no jobs give
    // one worker that ends at once.
    workers = std::max(1, std::min<int>(workers, static_cast<int>(jobs.size())));

    // The workers share this counter, and each increment hands out a different index, so no job
    // runs twice.
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::vector<std::string> files;
    std::vector<std::string> failures;
    auto work = [&]() {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            // One per job, so a job records its files without the lock, and they are merged once
            // it ends.
            JobOutput output(context.outDir);
            try {
                // An exception that left a thread's function would end the program, so it becomes
                // a failure entry and the worker takes the next job.
                jobs[i].run(context, output);
            } catch (const std::exception& e) {
                // Released at the end of the catch block, before the lock is taken again below;
                // std::mutex can't be locked twice by one thread.
                const std::lock_guard<std::mutex> guard(lock);
                failures.push_back(jobs[i].kind + " " + std::to_string(jobs[i].index) + ": " +
                                   e.what());
            }
            const std::lock_guard<std::mutex> guard(lock);
            files.insert(files.end(), output.Files().begin(), output.Files().end());
        }
        // Called on the worker itself after its last job, and so before TTF_Quit.
        TextPainter::ReleaseThisThread();
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i) threads.emplace_back(work);
    for (auto& thread : threads) thread.join();

    IMG_Quit();
    TTF_Quit();

    for (const auto& failure : failures)
        std::fprintf(stderr, "make-content: %s\n", failure.c_str());
    // Any failure ends the run before the manifest is written, though the files of the other jobs
    // remain.
    if (!failures.empty()) return 1;

    // The files arrive in the order the workers finish. Sorting makes the manifest independent of
    // that, and unique needs it, as it drops only neighbouring duplicates.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    std::string manifest;
    for (const auto& file : files) manifest += file + "\n";
    JobOutput(context.outDir).WriteText("content_manifest.txt", manifest);

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("make-content: %zu files from %zu jobs on %d workers in %.1f s\n", files.size(),
                jobs.size(), workers, seconds);
    return 0;
}

}  // namespace
}  // namespace makecontent

int main(int argc, char** argv) {
    try {
        return makecontent::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-content: %s\n", e.what());
        return 1;
    }
}
