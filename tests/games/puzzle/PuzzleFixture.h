#pragma once
// The whole app on a headless engine (scenes, overlay with the coin and life managers, the
// network on a content root of the test's own), a fresh preference store, English terms, a
// wall clock that stands still, and recording stand-ins for alerts, adverts and the gallery.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppExtensions.h"
#include "app/AppNet.h"
#include "app/AppScenes.h"
#include "app/NodeRef.h"
#include "app/init/InitManager.h"
#include "core/AppServices.h"
#include "core/FixedWallClock.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/BrowserService.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/GalleryService.h"
#include "runtime/platform/InterstitialAd.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"
#include "tests/runtime/storage/TempDir.h"

namespace puzzletest {

// Keeps every alert; Answer(i) presses button i of the oldest one still open.
class RecordingAlerts : public rt::AlertService {
  public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
        Completion done;
        bool answered = false;
    };
    void Show(const std::string& title, const std::string& message,
              std::vector<std::string> buttons, Completion done) override {
        shown.push_back({title, message, std::move(buttons), std::move(done)});
    }
    bool IsShowing() const override { return Open() != nullptr; }
    int QueuedCount() const override { return 0; }
    const Shown* Open() const {
        for (const Shown& s : shown)
            if (!s.answered) return &s;
        return nullptr;
    }
    void Answer(int i) {
        for (Shown& s : shown) {
            if (s.answered) continue;
            s.answered = true;
            if (s.done) s.done(i);
            return;
        }
    }
    std::vector<Shown> shown;
};

// An advert network whose interstitials close at once.
class CountingInterstitial : public rt::InterstitialAd {
  public:
    void Load(Loaded done) override {
        if (done) done(true);
    }
    bool IsLoaded() const override { return true; }
    bool IsShowing() const override { return false; }
    void Show(Closed onClosed) override {
        ++shown;
        if (onClosed) onClosed(true);
    }
    int shown = 0;
};

class RecordingGallery : public rt::GalleryService {
  public:
    void SaveSurface(const SDL_Surface*, const std::string& name, Completion done) override {
        Save({}, name, std::move(done));
    }
    void SaveTexture(const rt::Texture&, const std::string& name, Completion done) override {
        Save({}, name, std::move(done));
    }
    void SaveEncoded(const std::vector<std::uint8_t>& bytes, const std::string& name,
                     Completion done) override {
        Save(bytes, name, std::move(done));
    }
    void Save(const std::vector<std::uint8_t>& bytes, const std::string& name, Completion done) {
        names.push_back(name);
        saved = bytes;
        if (done) done(error);
    }
    std::vector<std::string> names;
    std::vector<std::uint8_t> saved;
    std::string error;
};

class RecordingBrowser : public rt::BrowserService {
  public:
    rt::BrowserResult Open(const std::string& url) override {
        opened.push_back(url);
        return {true, {}};
    }
    rt::BrowserResult OpenInApp(const std::string& url) override { return Open(url); }
    std::vector<std::string> opened;
};

class PuzzleTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 90;

    void SetUp() override {
        content = dir / "content";
        std::filesystem::create_directories(content);
        data = std::make_unique<rt::DataFolder>("vyr-test");
        data->SetRoot(dir / "data");
        std::string message;
        prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        ASSERT_TRUE(prefs) << message;
        RegisterAppSettings(settings);
        App() = AppServices{};
        App().prefs = prefs.get();
        App().settings = &settings;
        App().data = data.get();
        App().contentRoot = content;
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        rt::Localization::Global().LoadFolder(App().tablesDir + "/lang");
        rt::Localization::Global().SetLanguage("English");
        auto c = std::make_unique<FixedWallClock>(MyDateTime::FromLocal(2025, 3, 14, 12, 0, 0, 0));
        clock = c.get();
        MyUtilities::SetClockForTests(std::move(c));
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = 0;
        InitManager::_LangForThisRun = -1;
        AppExtensions::Get() = AppExtensions{};
        prefs->SetInt("LanguagePicked", 0);
        prefs->SetInt("PolicyAccept", 1);
        prefs->SetInt("AllFeaturesUnlocked", 1);
        rt::Random::Global().Seed(11);

        rt::Platform::Get().Reset();
        auto a = std::make_unique<RecordingAlerts>();
        alerts = a.get();
        rt::Platform::Get().SetAlerts(std::move(a));
        auto ad = std::make_unique<CountingInterstitial>();
        adverts = ad.get();
        rt::Platform::Get().SetInterstitial(std::move(ad));
        auto g = std::make_unique<RecordingGallery>();
        gallery = g.get();
        rt::Platform::Get().SetGallery(std::move(g));
        auto b = std::make_unique<RecordingBrowser>();
        browser = b.get();
        rt::Platform::Get().SetBrowser(std::move(b));

        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<rt::Engine>(cfg);
        NodeRef::Attach(*engine);
        rt::CompletionQueue::Attach();
        net = std::make_unique<AppNet>(*engine, content);
        RegisterAppScenes(*engine, -1);
    }
    void TearDown() override {
        rt::Platform::Get().Reset();
        net.reset();
        engine.reset();
        AppExtensions::Get() = AppExtensions{};
        MyUtilities::SetClockForTests(nullptr);
        App() = AppServices{};
    }

    // Writes a JPEG photo of w x h into the content bucket (a colour ramp, so it is a photo).
    void WritePhoto(const std::string& relative, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(s, nullptr);
        auto* px = static_cast<unsigned char*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = px + y * s->pitch + x * 3;
                p[0] = static_cast<unsigned char>(x * 255 / w);
                p[1] = static_cast<unsigned char>(y * 255 / h);
                p[2] = 128;
            }
        std::filesystem::path file = std::filesystem::path(content) / relative;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_EQ(IMG_SaveJPG(s, file.string().c_str(), 85), 0);
        SDL_FreeSurface(s);
    }
    void WriteBytes(const std::string& relative, const std::string& bytes) {
        std::filesystem::path file = std::filesystem::path(content) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::vector<std::uint8_t> ReadBytes(const std::string& relative) {
        std::ifstream in(std::filesystem::path(content) / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Opens the home menu (it makes the overlay), then the game as its card does.
    void OpenGame(int id) {
        engine->LoadSceneNow("Home");
        Frames(4);
        MyVari::_PlayingGameType = 2;
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(MyVari::MiniGameSceneByID(2, id));
        Frames(4);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kStep);
    }
    void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }
    // Frames until the condition holds, each at least a millisecond of real time so that the
    // network and decoding threads get their turn; false when it did not within the time.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds = 5) {
        for (int i = 0; i < int(maxSeconds / kStep); ++i) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        return pred();
    }
    bool Active(const std::string& name) const { return engine->FindActiveNode(name) != nullptr; }
    rt::Node& Named(const std::string& name) const {
        rt::Node* n = engine->FindNode(name);
        if (!n) throw std::runtime_error("no node " + name);
        return *n;
    }
    void PointerDown(rt::Vec2 canvas) {
        engine->GetInput().Push(0, rt::PointerPhase::Down, engine->CanvasToPixel(canvas));
        Frames(1);
    }
    void PointerMove(rt::Vec2 canvas) {
        engine->GetInput().Push(0, rt::PointerPhase::Move, engine->CanvasToPixel(canvas));
        Frames(1);
    }
    void PointerUp(rt::Vec2 canvas) {
        engine->GetInput().Push(0, rt::PointerPhase::Up, engine->CanvasToPixel(canvas));
        Frames(1);
    }
    void Tap(rt::Vec2 canvas) {
        PointerDown(canvas);
        PointerUp(canvas);
    }
    // A drag as a finger makes it: down, a few moves, up where it ends.
    void Drag(rt::Vec2 from, rt::Vec2 to, int steps = 8) {
        PointerDown(from);
        for (int i = 1; i <= steps; ++i)
            PointerMove(from + (to - from) * (float(i) / float(steps)));
        PointerUp(to);
    }
    template <class T>
    T& Find() {
        std::vector<T*> found;
        engine->SceneRoot().GetInChildren(found);
        if (found.empty()) throw std::runtime_error("component not in the scene");
        return *found.front();
    }
    int Coins() const { return prefs->GetInt("CashSave", 0); }
    int Lives() const { return prefs->GetInt("MyLivesLeftAmount", 5); }
    static std::string T(const std::string& key) { return MyUtilities::TranslatedString(key); }

    TempDir dir;
    std::string content;
    std::unique_ptr<rt::DataFolder> data;
    std::unique_ptr<rt::PrefStore> prefs;
    rt::Settings settings;
    FixedWallClock* clock = nullptr;
    RecordingAlerts* alerts = nullptr;
    CountingInterstitial* adverts = nullptr;
    RecordingGallery* gallery = nullptr;
    RecordingBrowser* browser = nullptr;
    std::unique_ptr<rt::Engine> engine;
    std::unique_ptr<AppNet> net;
};

}  // namespace puzzletest
