/*
 * Tests loading songs by number from the content root and passing button clicks on to the
 * platform's browser and share services. The song is a small WAV written on the spot. The fake
 * services write each request into one log owned by the test, so the order of calls across both
 * can be compared. Content root, settings and services are global and are put back at the end of
 * the test that changes them.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "core/MyQuickFunction.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/Node.h"
#include "runtime/platform/BrowserService.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/ShareService.h"
#include "runtime/storage/Settings.h"

namespace fs = std::filesystem;

namespace {
// A short 16-bit mono WAV of silence.
void WriteWav(const std::string& path) {
    // 800 samples at 8000 a second last 0.1 s, the length the song test expects.
    const uint32_t rate = 8000, samples = 800, data = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes as they lie in memory. WAV fields are little-endian, so this relies on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    u32(36 + data);
    f << "WAVEfmt ";
    // Chunk length 16, PCM, one channel, 8000 samples and 16000 bytes a second, 2 bytes a frame,
    // 16 bits a sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f << "data";
    u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

struct FakeBrowser : rt::BrowserService {
    // Not owned: the vector must outlive the fake, which the platform holds until it is reset.
    std::vector<std::string>* opened;
    explicit FakeBrowser(std::vector<std::string>* o) : opened(o) {}
    rt::BrowserResult Open(const std::string& url) override {
        opened->push_back("browser " + url);
        return {url.rfind("https://", 0) == 0, "not a web address"};
    }
    rt::BrowserResult OpenInApp(const std::string& url) override {
        opened->push_back("in-app " + url);
        return {true, ""};
    }
};

struct FakeShare : rt::ShareService {
    std::vector<std::string>* shared;
    explicit FakeShare(std::vector<std::string>* s) : shared(s) {}
    bool Share(const std::string& message, const std::string& url, const std::string&) override {
        shared->push_back("[" + message + "] " + url);
        return true;
    }
};
}  // namespace

TEST_F(CoreTest, SongsComeFromTheContentRootOrNotAtAll) {
    fs::create_directories(dir / "content/SONGS");
    WriteWav(dir / "content/SONGS/m3.wav");
    std::ofstream(dir / "content/SONGS/m5.ogg") << "not audio";
    App().contentRoot = dir / "content";

    auto song = MyUtilities::ASongFromResource(3);
    ASSERT_TRUE(song);
    EXPECT_NEAR(song->Length(), 0.1, 1e-3);
    EXPECT_FALSE(MyUtilities::ASongFromResource(4));  // missing
    EXPECT_FALSE(MyUtilities::ASongFromResource(5));  // not audio
    EXPECT_FALSE(MyUtilities::ASongFromResource(-1));
    App().contentRoot.clear();
}

TEST_F(CoreTest, SceneButtonsReachTheBrowserAndTheShareSheet) {
    StartEngine();
    std::vector<std::string> log;
    rt::Platform::Get().SetBrowser(std::make_unique<FakeBrowser>(&log));
    rt::Platform::Get().SetShare(std::make_unique<FakeShare>(&log));
    rt::Settings settings;
    settings.SetDefault("store.android", "https://play.example/vyr");
    settings.SetDefault("store.ios", "https://apps.example/vyr");
    // The settings live on this test's stack, so the global pointer has to be cleared before the
    // test returns.
    App().settings = &settings;

    auto& quick = Root().AddChild("Buttons").Add<MyQuickFunction>();
    quick.ClickGoURL("https://lumo.example/news");
    quick.ClickOpenInAppLink("https://lumo.example/shop");
    quick.ClickShareTheApp();
    EXPECT_FALSE(MyUtilities::GoToURL("file:///etc/passwd"));
    // Both store pages have a default, and the share must carry the ios one. The refused address
    // is logged too, since the service itself turned it down.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "browser https://lumo.example/news", "in-app https://lumo.example/shop",
                       "[] https://apps.example/vyr", "browser file:///etc/passwd"}));

    settings.Override("store.ios", "");
    EXPECT_FALSE(MyUtilities::ShareTheApp());  // no page, nothing shared
    EXPECT_EQ(log.size(), 4u);
    App().settings = nullptr;
    rt::Platform::Get().Reset();
}
