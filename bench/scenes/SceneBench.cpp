// Plays every registered scene on the headless back end with offscreen rendering and prints
// one row a scene: CPU time of a frame on the main thread (median, 99th percentile, maximum),
// frames over 11.1 and 16 ms, the stall from the last frame before a load to the first frame
// of the scene (build + first frame), the peak memory while the scene ran and the median
// count of allocations (operator new) in a frame.
//
//   bench_scenes [--seconds S] [--only SUBSTRING] [--step SECONDS] [--raster] [--seed N]
//                [--verbose]   (the player's presses and the frames over 16 ms, on stderr)
//
// Every frame is laid out and recorded for the renderer as in the app; the software
// rasteriser of the offscreen target (the work a GPU does in a window) draws one frame in
// thirty, and the median of those is the "raster" column. --raster draws every frame and
// counts it in the frame time.
// The player is a script: it presses the start, resume, next and replay buttons when they
// show, and otherwise taps and drags at random points of the play field, a few times a second.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/AppNet.h"
#include "app/AppScenes.h"
#include "app/NodeRef.h"
#include "core/AppServices.h"
#include "main/SceneRegistry.h"
#include "runtime/core/AsyncWork.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/LocalLeaderboards.h"
#include "runtime/platform/Platform.h"
#include "runtime/render/Renderer.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"
#include "runtime/ui/Button.h"
#include "tools/driver/ScriptDriver.h"

// Every allocation of the process is counted, for the allocations a frame makes.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// Peak resident memory since the last reset, in MiB (the kernel's high-water mark).
double PeakMiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The machine the table was made on: processor, cores and how busy it was.
std::string Machine() {
    std::string model = "unknown processor";
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s, %u cores, load average %.1f at the start", model.c_str(),
                  std::thread::hardware_concurrency(), load);
    return buf;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = size_t(q * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

struct Row {
    std::string scene;
    std::vector<double> frames;  // ms of CPU
    std::vector<double> raster;
    std::vector<double> allocations;  // per frame
    double firstMs = 0;               // worst stall of a load: build + first frame
    int loads = 0;
    double peakMiB = 0;
};

// The scripted player: buttons that move a game on, otherwise taps and drags in the field.
class Player {
  public:
    Player(rt::Engine& e, uint32_t seed, bool verbose) : engine_(e), rng_(seed), verbose(verbose) {}

    // Input for the coming frame.
    void Act(double sceneSeconds) {
        rt::Input& input = engine_.GetInput();
        if (down_) {
            if (--holdFrames_ <= 0) {
                input.Push(0, rt::PointerPhase::Up, at_);
                down_ = false;
            } else if (dragging_) {
                at_ = {at_.x + dragStep_.x, at_.y + dragStep_.y};
                input.Push(0, rt::PointerPhase::Move, at_);
            }
            return;
        }
        if (--cooldown_ > 0) return;
        cooldown_ = 8 + int(rng_.Range(0, 30));
        for (const char* name : {"ClickResumeGame", "ClickClosePopUp", "ClickStartGame",
                                 "ClickPreReady", "ClickNextRound", "ClickNextLevel"})
            if (rt::Button* b = rt::ScriptDriver::FindButton(engine_, name)) {
                if (verbose) std::fprintf(stderr, "%6.1f s %s\n", sceneSeconds, name);
                b->Click();
                return;
            }
        if (sceneSeconds - lastReplay_ > 1.5)
            if (rt::Button* b = rt::ScriptDriver::FindButton(engine_, "ClickReplayGame")) {
                lastReplay_ = sceneSeconds;
                if (verbose) std::fprintf(stderr, "%6.1f s ClickReplayGame\n", sceneSeconds);
                b->Click();
                return;
            }
        // The play field: clear of the overlay's top band and the bottom edge.
        rt::Vec2 canvas{rng_.Range(60.0f, 660.0f), rng_.Range(160.0f, 1040.0f)};
        at_ = engine_.CanvasToPixel(canvas);
        dragging_ = rng_.Range(0, 4) == 0;
        holdFrames_ = dragging_ ? 20 : 1 + int(rng_.Range(0, 3));
        float s = engine_.CanvasScale();
        dragStep_ = {rng_.Range(-12.0f, 12.0f) * s, rng_.Range(-12.0f, 12.0f) * s};
        input.Push(0, rt::PointerPhase::Down, at_);
        down_ = true;
    }

  private:
    rt::Engine& engine_;
    rt::Random rng_;
    bool down_ = false, dragging_ = false;
    int holdFrames_ = 0, cooldown_ = 30;
    rt::Vec2 at_, dragStep_;
    double lastReplay_ = -10;
    bool verbose;  // the buttons pressed go to stderr
};

struct Options {
    double seconds = 60;
    float step = 1.0f / 90;
    std::string only;
    bool countRaster = false;
    int rasterEvery = 30;
    uint32_t seed = 24301;
    bool verbose = false;
};

Row PlayScene(rt::Engine& engine, const std::string& scene, const Options& o) {
    Row row{scene};
    rt::Renderer* renderer = engine.GetRenderer();
    auto rasterMs = [&] { return renderer ? renderer->RasterSeconds() * 1e3 : 0.0; };
    Player player(engine, o.seed, o.verbose);
    // The scene before each load is the empty one, so its stall is the scene's own.
    engine.LoadSceneNow("Empty");
    engine.Step(o.step);
    rt::async::WaitIdle(rt::ScriptDriver::kSettleSeconds);
    malloc_trim(0);
    ResetPeak();
    const int frames = int(o.seconds / o.step + 0.5);
    // Each load is two frames apart from the scene's own: the one that ends in the build and
    // the scene's first, whose sum is the stall a player sees.
    enum class Phase { Building, First, Playing } phase = Phase::Building;
    double buildMs = 0;
    engine.LoadScene(scene);
    for (int f = 0; f < frames; ++f) {
        if (phase == Phase::Playing) player.Act(f * o.step);
        const bool sample = o.countRaster || f % o.rasterEvery == 0;
        if (renderer) renderer->SetRasterizing(sample);
        const long allocs0 = gAllocations;
        const double cpu0 = ThreadCpuMs(), raster0 = rasterMs();
        engine.Step(o.step);
        const double raster = rasterMs() - raster0;
        const double ms = ThreadCpuMs() - cpu0 - (o.countRaster ? 0 : raster);
        const long allocs = gAllocations - allocs0;
        rt::async::WaitIdle(rt::ScriptDriver::kSettleSeconds);
        if (phase == Phase::Building) {
            buildMs = ms;
            phase = Phase::First;
            ++row.loads;
        } else if (phase == Phase::First) {
            row.firstMs = std::max(row.firstMs, buildMs + ms);
            phase = Phase::Playing;
        } else if (engine.ActiveSceneName() == scene) {
            if (o.verbose && ms > 16)
                std::fprintf(stderr, "%6.1f s frame of %.1f ms\n", f * o.step, ms);
            row.frames.push_back(ms);
            row.allocations.push_back(double(allocs));
            if (sample) row.raster.push_back(raster);
        }
        if (engine.ActiveSceneName() != scene) {
            // The player or the scene itself left it (a way home, a start-up scene that moves
            // on): come back, and count the frames that left not at all.
            engine.LoadScene(scene);
            phase = Phase::Building;
        }
    }
    row.peakMiB = PeakMiB();
    if (renderer) renderer->SetRasterizing(true);
    return row;
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--seconds")
            o.seconds = std::atof(value().c_str());
        else if (a == "--only")
            o.only = value();
        else if (a == "--step")
            o.step = float(std::atof(value().c_str()));
        else if (a == "--raster")
            o.countRaster = true, o.rasterEvery = 1;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--seed")
            o.seed = uint32_t(std::atoll(value().c_str()));
        else {
            std::fprintf(stderr,
                         "usage: bench_scenes [--seconds S] [--only SUBSTRING] [--step SECONDS] "
                         "[--raster] [--seed N] [--verbose]\n");
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);  // as the app does
#endif
    const Options o = ParseOptions(argc, argv);
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vyr-scenes-" + std::to_string(getpid()));
    fs::create_directories(dir);

    rt::DataFolder data("vyr-fan");
    data.SetRoot(dir.string());
    rt::Settings settings;
    settings.SetDefault("content.root", VYR_DEFAULT_CONTENT_DIR);
    settings.SetDefault("tables.dir", VYR_DEFAULT_TABLES_DIR);
    RegisterAppSettings(settings);
    std::string message;
    std::unique_ptr<rt::PrefStore> prefs =
        rt::PrefStore::Open((dir / "prefs.sqlite").string(), &message);
    if (!prefs) {
        std::fprintf(stderr, "cannot open the preference store: %s\n", message.c_str());
        return 1;
    }
    // A returning player who has everything unlocked: every scene opens.
    prefs->SetInt("AllFeaturesUnlocked", 1);
    prefs->SetInt("LanguagePicked", 0);
    prefs->SetInt("PolicyAccept", 1);
    ServeAppServices(*prefs, settings, data);
    rt::Random::Global().Seed(o.seed);

    rt::EngineConfig cfg;
    cfg.headless = true;
    cfg.width = 720;
    cfg.height = 1280;
    cfg.rasterize = true;
    cfg.drawEveryFrame = true;
    rt::Engine engine(cfg);
    AppNet net(engine, App().contentRoot);
    NodeRef::Attach(engine);
    rt::CompletionQueue::Attach();
    rt::Platform::Get().SetLeaderboards(std::make_unique<rt::LocalLeaderboards>(data.Root()));
    engine.RegisterScene("Empty", [](rt::Node&) {});
    RegisterAppScenes(engine, 0);
    // The app's start-up scene once, so that what it makes for every later scene exists.
    engine.LoadSceneNow("_INIT");
    for (int i = 0; i < 60; ++i) {
        engine.Step(o.step);
        rt::async::WaitIdle(rt::ScriptDriver::kSettleSeconds);
    }

    std::printf("%s\n\n", Machine().c_str());
    std::printf(
        "| scene | frames | median ms | p99 ms | max ms | > 11.1 ms | > 16 ms | first ms | "
        "loads | peak MiB | raster ms | allocations |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    int missed = 0;
    for (const std::string& scene : engine.SceneNames()) {
        if (scene == "Empty" || (!o.only.empty() && scene.find(o.only) == std::string::npos))
            continue;
        Row r = PlayScene(engine, scene, o);
        auto over = [&](double limit) {
            return std::count_if(r.frames.begin(), r.frames.end(),
                                 [limit](double v) { return v > limit; });
        };
        const double median = Percentile(r.frames, 0.5), p99 = Percentile(r.frames, 0.99);
        const long over16 = long(over(16.0));
        // The goals: 2 ms median, 6 ms p99, no frame over 16 ms, a load's stall under 50 ms.
        const bool ok = median <= 2 && p99 <= 6 && over16 == 0 && r.firstMs < 50;
        missed += !ok;
        std::printf(
            "| %s%s | %zu | %.2f | %.2f | %.2f | %ld | %ld | %.1f | %d | %.1f | %.2f | %.0f |\n",
            r.scene.c_str(), ok ? "" : " (!)", r.frames.size(), median, p99,
            r.frames.empty() ? 0 : *std::max_element(r.frames.begin(), r.frames.end()),
            long(over(11.1)), over16, r.firstMs, r.loads, r.peakMiB, Percentile(r.raster, 0.5),
            Percentile(r.allocations, 0.5));
        std::fflush(stdout);
    }
    std::printf("\n%d scene(s) missing a goal (marked (!)).\n", missed);
    engine.LoadSceneNow("Empty");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
