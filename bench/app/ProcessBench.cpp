// The whole app as a user meets it, process by process in a window (run under a display or
// xvfb-run): start-up (process start -> the first frame of Home, and the whole run to the exit) for
// a user who has passed the entry quiz, and the cost of Home at rest (CPU share of one core over a
// few seconds with nothing moving, and the peak resident memory). Without a display, the
// memory of round trips Home -> game -> Home, scripted on the headless back end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The app under measure: the build's, or another build's given in VYR_APP (before / after).
const std::string kApp =
    std::getenv("VYR_APP") ? std::getenv("VYR_APP") : std::string(VYR_BENCH_BINARY_DIR) + "/vyr";

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double maxRssMiB = 0;
    // From the spawn to the app's lines "first frame of _INIT" / "... of Home" (printed with
    // --quit-on), or -1.
    double initSeconds = -1, homeSeconds = -1;
};

Run Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kApp.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2] = {-1, -1};
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addclose(&files, out[1]);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned =
        posix_spawn(&pid, kApp.c_str(), &files, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (!spawned) {
        close(out[0]);
        return r;
    }
    // The app's output as it comes: the moment Home's first frame is reported.
    std::string seen;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        seen.append(buf, size_t(n));
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (r.initSeconds < 0 && seen.find("first frame of _INIT") != std::string::npos)
            r.initSeconds = now;
        if (r.homeSeconds < 0 && seen.find("first frame of Home") != std::string::npos)
            r.homeSeconds = now;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.maxRssMiB = double(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// A data folder of a user who has picked a language, accepted the policy and passed the
// entry quiz: every start goes straight home.
const std::string& UnlockedDataDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("vyr-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        auto script = d / "unlock.vyr";
        std::FILE* f = std::fopen(script.c_str(), "w");
        std::fputs(
            "set-pref int LanguagePicked 0\nset-pref int PolicyAccept 1\n"
            "set-pref int AllFeaturesUnlocked 1\n",
            f);
        std::fclose(f);
        Spawn({"--headless", "--script", script.string(), "--data-dir", d.string()});
        return d.string();
    }();
    return dir;
}

bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("needs a display: run under xvfb-run");
    return false;
}

// Process start to the first frame of Home (the time; the first frame of the start-up scene
// _INIT and the whole run to the exit as counters).
void BM_StartUpToFirstFrameOfHome(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    const std::string dir = UnlockedDataDir();
    for (auto _ : state) {
        Run r = Spawn({"--data-dir", dir, "--quit-on", "Home"});
        if (!r.ok || r.homeSeconds < 0) {
            state.SkipWithError("the app failed");
            return;
        }
        state.SetIterationTime(r.homeSeconds);
        state.counters["init_first_frame_ms"] = r.initSeconds * 1e3;
        state.counters["whole_run_ms"] = r.wallSeconds * 1e3;
        state.counters["peak_rss_MiB"] = r.maxRssMiB;
    }
}
BENCHMARK(BM_StartUpToFirstFrameOfHome)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Home left alone for five seconds after its first frame: CPU share of one core and the
// peak resident memory of the whole run.
void BM_HomeAtRest(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    const std::string dir = UnlockedDataDir();
    constexpr double kRest = 5;
    for (auto _ : state) {
        Run start = Spawn({"--data-dir", dir, "--quit-on", "Home"});
        Run r = Spawn({"--data-dir", dir, "--quit-on", "Home:" + std::to_string(kRest)});
        if (!r.ok || !start.ok) {
            state.SkipWithError("the app failed");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        // The rest alone: the run's CPU time less what a start-up to the same frame costs.
        state.counters["cpu_percent_at_rest"] = 100.0 * (r.cpuSeconds - start.cpuSeconds) / kRest;
        state.counters["peak_rss_MiB"] = r.maxRssMiB;
    }
}
BENCHMARK(BM_HomeAtRest)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A script of that many round trips: Home, the music quiz (its songs decoded), two seconds
// of play, the pause dialog's way home.
std::string RoundTripScript(int trips) {
    auto path = std::filesystem::temp_directory_path() /
                ("vyr-trips-" + std::to_string(getpid()) + "-" + std::to_string(trips) + ".vyr");
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("load-scene _INIT\nwait 0.3\nexpect-scene Home\n", f);
    for (int i = 0; i < trips; ++i)
        std::fputs(
            "press ShowTheFeatureMenu2\npress _GI_Art0\nwait 0.3\nexpect-scene GAME_1_0\n"
            "press ClickStartGame\nwait 2\nkey back\npress ClickGoHome\nwait 0.5\n"
            "expect-scene Home\n",
            f);
    std::fclose(f);
    return path.string();
}

// Peak resident memory of a run with one round trip and of a run with ten: what the nine
// more trips add is memory a trip leaves behind.
void BM_RoundTripsHomeGameHome(benchmark::State& state) {
    const std::string dir = UnlockedDataDir();
    const std::string one = RoundTripScript(1), ten = RoundTripScript(10);
    for (auto _ : state) {
        Run a = Spawn({"--headless", "--script", one, "--data-dir", dir});
        Run b = Spawn({"--headless", "--script", ten, "--data-dir", dir});
        if (!a.ok || !b.ok) {
            state.SkipWithError("a round-trip script failed");
            break;
        }
        state.SetIterationTime(b.wallSeconds);
        state.counters["peak_1_trip_MiB"] = a.maxRssMiB;
        state.counters["peak_10_trips_MiB"] = b.maxRssMiB;
        state.counters["growth_MiB"] = b.maxRssMiB - a.maxRssMiB;
    }
    std::filesystem::remove(one);
    std::filesystem::remove(ten);
}
BENCHMARK(BM_RoundTripsHomeGameHome)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
