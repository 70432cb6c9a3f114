#pragma once
// The whole app on a headless engine (scenes, overlay with the coin and life managers, the
// network on a content root of the test's own), a fresh preference store, English terms, a
// wall clock that stands still, and recording stand-ins for alerts, adverts and the gallery.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppNet.h"
#include "core/GameInfo.h"
#include "core/MyConstant.h"
#include "core/MyVari.h"
#include "runtime/core/Random.h"
#include "runtime/platform/BrowserService.h"
#include "runtime/platform/GalleryService.h"
#include "runtime/platform/InterstitialAd.h"
#include "tests/support/WholeAppFixture.h"

namespace puzzletest {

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

class PuzzleTest : public WholeAppFixture {
  protected:
    void SetUp() override {
        content = dir / "content";
        std::filesystem::create_directories(content);
        ASSERT_NO_FATAL_FAILURE(OpenStores());
        ServeStoresAndSettings();
        App().contentRoot = content;
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        // Member names and song titles, as the app reads them at start-up.
        std::string tablesError;
        ASSERT_TRUE(MyConstant::LoadTables(App().tablesDir, &tablesError)) << tablesError;
        UseEnglishTerms();
        StartAsFirstLaunch();
        prefs->SetInt("LanguagePicked", 0);
        prefs->SetInt("PolicyAccept", 1);
        prefs->SetInt("AllFeaturesUnlocked", 1);
        rt::Random::Global().Seed(11);

        rt::Platform::Get().Reset();
        RecordAlerts();
        auto ad = std::make_unique<CountingInterstitial>();
        adverts = ad.get();
        rt::Platform::Get().SetInterstitial(std::move(ad));
        auto g = std::make_unique<RecordingGallery>();
        gallery = g.get();
        rt::Platform::Get().SetGallery(std::move(g));
        auto b = std::make_unique<RecordingBrowser>();
        browser = b.get();
        rt::Platform::Get().SetBrowser(std::move(b));

        MakeEngine();
        AttachToEngine();
        net = std::make_unique<AppNet>(*engine, content);
        RegisterAppScenes(*engine, -1);
    }
    void TearDown() override {
        rt::Platform::Get().Reset();
        net.reset();
        WholeAppFixture::TearDown();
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
    void OpenGame(GameType type, int id) {
        engine->LoadSceneNow("Home");
        Frames(4);
        MyVari::_PlayingGameType = int(type);
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(MyVari::MiniGameSceneByID(int(type), id));
        Frames(4);
    }
    void OpenGame(int id) { OpenGame(GameType::Puzzle, id); }
    // Frames until the condition holds, each at least a millisecond of real time so that the
    // network and decoding threads get their turn; false when it did not within the time.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds = 5) {
        return RunFramesUntil(
            [&] {
                if (pred()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            int(maxSeconds / kStep));
    }
    // A drag as a finger makes it: down, a few moves, up where it ends.
    void Drag(rt::Vec2 from, rt::Vec2 to, int steps = 8) {
        PointerDown(from);
        for (int i = 1; i <= steps; ++i)
            PointerMove(from + (to - from) * (float(i) / float(steps)));
        PointerUp(to);
    }
    int Coins() const { return prefs->GetInt("CashSave", 0); }
    int Lives() const { return prefs->GetInt("MyLivesLeftAmount", 5); }

    std::string content;
    CountingInterstitial* adverts = nullptr;
    RecordingGallery* gallery = nullptr;
    RecordingBrowser* browser = nullptr;
    std::unique_ptr<AppNet> net;
};

}  // namespace puzzletest
