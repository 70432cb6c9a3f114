/*
 * Writes short synthetic sounds with libsndfile and reads them back through the runtime's loaders,
 * checking length, rate, sample limits, refused input, caching, decoding on the worker and the
 * limits of a content root. Sine makes the samples and Write stores them in a directory that the
 * ClipFiles fixture sets up for the running test; the tests then load them by path, from bytes, or
 * by name under a root. The clip cache is one global object, so the fixture clears it before and
 * after its tests. Asynchronous loads are polled with a bounded number of short sleeps, so a task
 * that never completes fails its test instead of hanging it.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/ClipTask.h"

namespace fs = std::filesystem;
using rt::AudioClip;

namespace {

// Interleaved samples at half of full scale, with each channel after the first negated so that
// mixed-up channels would differ. The frame count is cut to a whole number: 1.25 s at 22050 Hz is
// 27562.5, which gives 27562 frames.
std::vector<float> Sine(double hz, int rate, int channels, double seconds) {
    std::vector<float> s;
    int64_t frames = int64_t(seconds * rate);
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(float(0.5 * std::sin(2 * M_PI * hz * double(i) / rate)) * (c ? -1.f : 1.f));
    return s;
}

// Writes samples with libsndfile; false when this build of libsndfile cannot write the format.
bool Write(const fs::path& path, const std::vector<float>& s, int channels, int rate, int format) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    if (!sf_format_check(&info)) return false;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    // sf_writef_float counts frames, not single samples, hence the division: 2.5 s of stereo at
    // 48000 Hz is 240000 samples but 120000 frames.
    sf_writef_float(f, s.data(), sf_count_t(s.size() / channels));
    // Closing completes the file on disk, so it must come before the tests read it back.
    sf_close(f);
    return true;
}

// Gives the running test a directory named after it and an empty clip cache, so files and clips
// left by another test cannot answer its lookups.
class ClipFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vyr_clip_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run leaves its directory behind under this same name; remove_all accepts
        // a path that does not exist, so the first run passes here too.
        fs::remove_all(dir);
        fs::create_directories(dir);
        rt::AudioClipCache::Global().Clear();
    }
    void TearDown() override {
        rt::AudioClipCache::Global().Clear();
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(ClipFiles, DecodesEveryFormatAtItsOwnRateWithTheRightLength) {
    struct Case {
        const char* file;
        int format;
        int rate;
        int channels;
        double seconds;
    };
    const Case cases[] = {
        {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2, 2.5},
        {"b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 3.0},
        {"c.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 2, 1.25},
        {"d.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path p = dir / c.file;
        if (!Write(p, Sine(440, c.rate, c.channels, c.seconds), c.channels, c.rate, c.format)) {
            // A non-fatal failure followed by continue: the test is marked as failed, but the
            // remaining formats are still checked.
            ADD_FAILURE() << "libsndfile cannot write " << c.file;
            continue;
        }
        auto clip = AudioClip::Load(p.string());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Rate(), c.rate);  // kept at the file's rate: the mixer resamples
        // Compressed formats may pad a few milliseconds (encoder delay).
        double tolerance = c.format & SF_FORMAT_WAV ? 1.0 / c.rate : 0.06;
        EXPECT_NEAR(clip->Length(), c.seconds, tolerance);

        std::ifstream in(p, std::ios::binary);
        // The empty braces make the end-of-stream iterator, so the vector receives the whole file.
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        auto fromBytes = AudioClip::FromBytes(bytes.data(), bytes.size(), c.file);
        ASSERT_NE(fromBytes, nullptr);
        // Both loaders decode the same bytes, so the frame counts must match exactly, even for the
        // compressed formats.
        EXPECT_EQ(fromBytes->Frames(), clip->Frames());
    }
}

TEST(Clip, TheMixerPlaysAClipAtItsOwnRate) {
    // A 1 kHz sine stored at 44.1 and at 22.05 kHz comes out as that sine at the mixer's
    // 48 kHz, and a tenth of a second of output is a tenth of a second of the clip.
    for (int rate : {44100, 22050}) {
        SCOPED_TRACE(rate);
        auto clip = AudioClip::FromSamples(Sine(1000, rate, 1, 1.0), 1, rate);
        ASSERT_NE(clip, nullptr);
        // One second of mono sound has as many frames as its rate, which shows that the clip was
        // not resampled when it was made.
        EXPECT_EQ(clip->Frames(), rate);
        EXPECT_EQ(clip->Data()[clip->Frames()], 0);  // silent guard frames after the end
        // The test pulls the output itself through Mix, so the result does not depend on a device
        // or on timing.
        rt::AudioMixer mixer(false);
        int voice = mixer.AcquireVoice();
        mixer.SetClip(voice, clip, {1, 1, false});
        mixer.Play(voice, 0, {1, 1, false});
        const int n = AudioClip::kRate / 10;
        // Mix fills interleaved stereo, two floats a frame; the index j * 2 below is the left
        // sample of frame j.
        std::vector<float> out(size_t(n) * 2);
        mixer.Mix(out.data(), n);
        double worst = 0;
        // With 4800 frames mixed, j runs from 100 to 4699, leaving both edges of the block out of
        // the comparison.
        for (int j = 100; j < n - 100; ++j) {
            double want = 0.5 * std::sin(2 * M_PI * 1000 * double(j) / AudioClip::kRate);
            worst = std::max(worst, std::fabs(out[size_t(j) * 2] - want));
        }
        // The bound is wider at 22050 Hz because a 1 kHz cycle then has about 22 stored samples
        // instead of 44, so values interpolated between them lie further from the true sine.
        EXPECT_LT(worst, rate == 44100 ? 0.005 : 0.02);
        // The position is in seconds of the clip: 4800 frames at 48 kHz use up 0.1 s of it, be
        // that 4410 frames at 44.1 kHz or 2205 at 22.05 kHz.
        EXPECT_NEAR(mixer.View(voice).seconds, 0.1, 1e-6);
    }
}

TEST_F(ClipFiles, LoudSamplesAreClippedNotWrapped) {
    // Float sources may go past full scale; 16-bit storage must hold them at the limits
    // (a wrapped sample is a loud click), from a file and from samples in memory.
    const std::vector<float> loud = {1.5f, -1.5f, 0.5f, -0.25f};
    const fs::path p = dir / "loud.wav";
    // A float WAV keeps 1.5 as it is; a 16-bit file would lose the overshoot on writing and leave
    // the loader nothing to clip.
    ASSERT_TRUE(Write(p, loud, 1, AudioClip::kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    for (auto clip :
         {AudioClip::Load(p.string()), AudioClip::FromSamples(loud, 1, AudioClip::kRate)}) {
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->Frames(), 4);
        // Scaled by 32767, 1.5 is about 49150, which would wrap to -16386 in 16 bits. The bound of
        // 32766 leaves one step for rounding.
        EXPECT_GE(clip->Data()[0], 32766);
        EXPECT_LE(clip->Data()[1], -32766);
        EXPECT_NEAR(clip->Data()[2] * AudioClip::kToFloat, 0.5, 1e-3);
        EXPECT_NEAR(clip->Data()[3] * AudioClip::kToFloat, -0.25, 1e-3);
    }
}

TEST_F(ClipFiles, WhatIsNotAudioIsNothing) {
    std::ofstream(dir / "notes.ogg") << "this is a text file, not a song";
    EXPECT_EQ(AudioClip::Load((dir / "notes.ogg").string()), nullptr);
    EXPECT_EQ(AudioClip::Load((dir / "absent.wav").string()), nullptr);
    // The first bytes look like a WAV header, but no valid chunk follows, so recognising the
    // container is not enough to produce a clip. sizeof also counts the terminating zero, 17 bytes
    // in all.
    const char junk[] = "RIFF....WAVEjunk";
    std::string error;
    EXPECT_EQ(AudioClip::FromBytes(junk, sizeof junk, "junk", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Null data of length zero gives no clip, and the call may leave out the error string.
    EXPECT_EQ(AudioClip::FromBytes(nullptr, 0), nullptr);
}

TEST_F(ClipFiles, ASoundLongerThanTheLongestIsRefusedBeforeItTakesTheMemory) {
    // A few compressed bytes may decode to hours: FLAC silence of 601 s at a low rate.
    const std::vector<float> silence(size_t(1000) * (AudioClip::kLongestSeconds + 1), 0.0f);
    ASSERT_TRUE(Write(dir / "long.flac", silence, 1, 1000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    std::ifstream in(dir / "long.flac", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // As plain 16-bit samples this silence would take about 1.2 MB. The small encoded size shows
    // that a limit on input bytes would not catch it; the decoded length has to be checked.
    EXPECT_LT(bytes.size(), 100'000u);
    EXPECT_EQ(AudioClip::FromBytes(bytes.data(), bytes.size(), "long"), nullptr);
    EXPECT_EQ(AudioClip::Load((dir / "long.flac").string()), nullptr);
}

TEST_F(ClipFiles, ResourcesAreFoundByNameAndCachedUntilUnused) {
    fs::create_directories(dir / "SONGS");
    ASSERT_TRUE(Write(dir / "SONGS/m12.wav", Sine(220, 48000, 1, 0.5), 1, 48000,
                      SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    std::ofstream(dir / "SONGS/m13.ogg") << "not audio";

    EXPECT_EQ(rt::LoadClip(dir.string(), "SONGS/m99"), nullptr);  // missing
    EXPECT_EQ(rt::LoadClip(dir.string(), "SONGS/m13"), nullptr);  // not audio
    auto clip = rt::LoadClip(dir.string(), "SONGS/m12");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-4);
    // Comparing shared pointers compares addresses, so this proves that the same clip object came
    // back, not an equal copy.
    EXPECT_EQ(rt::LoadClip(dir.string(), "SONGS/m12"), clip);  // decoded once
    EXPECT_EQ(rt::LoadClip(dir.string(), "SONGS/m12.wav"), clip);

    auto& cache = rt::AudioClipCache::Global();
    EXPECT_EQ(cache.UnloadUnused(), 0u);  // still held here
    // The clips returned inside the checks above were temporaries and are already gone, so after
    // this reset the cache is the last holder.
    clip.reset();
    // One clip dropped and then a size of 0 shows that the names with and without the extension
    // share one entry, and that the failed lookups of m99 and m13 left nothing behind.
    EXPECT_EQ(cache.UnloadUnused(), 1u);
    EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(ClipFiles, SongsCanBeDecodedOnTheWorker) {
    fs::create_directories(dir / "SONGS");
    ASSERT_TRUE(Write(dir / "SONGS/m1.wav", Sine(220, 44100, 2, 1.5), 2, 44100,
                      SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    std::ofstream(dir / "SONGS/m2.ogg") << "not audio";
    // Polls for up to 5000 sleeps of at least 1 ms and returns the final state, so the caller can
    // stop before it touches the result of an unfinished task.
    auto wait = [](const std::shared_ptr<rt::ClipTask>& t) {
        for (int i = 0; i < 5000 && !t->IsCompleted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return t->IsCompleted();
    };

    auto task = rt::LoadClipAsync(dir.string(), "SONGS/m1");
    // Asked for before the first task has been waited on, so the decode may be queued, running or
    // done; in each case both tasks must end with the same clip.
    auto again = rt::LoadClipAsync(dir.string(), "SONGS/m1");
    ASSERT_TRUE(wait(task));
    ASSERT_TRUE(task->IsSucceeded()) << task->Error();
    EXPECT_NEAR(task->Result()->Length(), 1.5, 1e-4);
    ASSERT_TRUE(wait(again));
    EXPECT_EQ(again->Result(), task->Result());                         // decoded once
    EXPECT_EQ(rt::LoadClip(dir.string(), "SONGS/m1"), task->Result());  // and cached

    // Not waited for, because a missing file must be reported by the call itself. SONGS/m2 below
    // does exist, so its fault shows only after the attempt to decode it, and that one needs the
    // wait.
    auto missing = rt::LoadClipAsync(dir.string(), "SONGS/m404");
    EXPECT_TRUE(missing->IsFaulted());  // at once
    auto bad = rt::LoadClipAsync(dir.string(), "SONGS/m2");
    ASSERT_TRUE(wait(bad));
    EXPECT_TRUE(bad->IsFaulted());
    EXPECT_FALSE(bad->Error().empty());
    EXPECT_EQ(bad->Result(), nullptr);

    std::ifstream in(dir / "SONGS/m1.wav", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Bytes already in memory take the worker path as well; being those of m1.wav, they must
    // decode to as many frames as the file did.
    auto downloaded = rt::AudioClipCache::Global().FromBytesAsync(bytes, "download");
    ASSERT_TRUE(wait(downloaded));
    ASSERT_TRUE(downloaded->IsSucceeded()) << downloaded->Error();
    EXPECT_EQ(downloaded->Result()->Frames(), task->Result()->Frames());
}

TEST_F(ClipFiles, ALocalRootGivesOnlyClipsInsideIt) {
    const fs::path root = dir / "content";
    const fs::path outside = dir / "elsewhere";
    fs::create_directories(root / "SONGS");
    fs::create_directories(outside);
    ASSERT_TRUE(Write(root / "SONGS/m1.wav", Sine(440, 48000, 1, 0.1), 1, 48000,
                      SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    ASSERT_TRUE(Write(outside / "secret.wav", Sine(440, 48000, 1, 0.1), 1, 48000,
                      SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    // The link's own path lies under the root while its target does not, so comparing path text
    // alone would let it through.
    fs::create_symlink(outside / "secret.wav", root / "SONGS/m2.wav");
    fs::create_symlink(root / "SONGS/m1.wav", root / "SONGS/m3.wav");  // inside: fine

    EXPECT_NE(rt::LoadClip(root.string(), "SONGS/m1"), nullptr);
    EXPECT_NE(rt::LoadClip(root.string(), "SONGS/m3"), nullptr);
    // The target of this link and the file named on the next line both exist and hold valid audio,
    // so a null result comes from the root check and not from a failed lookup or decode.
    EXPECT_EQ(rt::LoadClip(root.string(), "SONGS/m2"), nullptr);
    EXPECT_EQ(rt::LoadClip(root.string(), "../elsewhere/secret"), nullptr);
    auto task = rt::LoadClipAsync(root.string(), "SONGS/m2");
    for (int i = 0; i < 2000 && !task->IsCompleted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(task->IsFaulted());
}

TEST_F(ClipFiles, AWebRootIsFetchedThroughTheStorageLayer) {
    ASSERT_TRUE(Write(dir / "m5.wav", Sine(440, 48000, 1, 0.2), 1, 48000,
                      SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    std::ifstream in(dir / "m5.wav", std::ios::binary);
    const std::vector<unsigned char> wav((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    std::vector<std::string> asked;
    // The fetcher may run on the worker while the test thread reads the list of names, so both
    // sides take this lock.
    std::mutex m;
    rt::SetClipFetcher(
        [&](const std::string& name, std::vector<unsigned char>& bytes, std::string& error) {
            std::lock_guard lock(m);
            asked.push_back(name);
            // Just one name is served, which forces the loader to work through its candidates.
            if (name != "SONGS/m5.wav") {
                error = "File not found: " + name;
                return false;
            }
            bytes = wav;
            return true;
        });
    const std::string root = "https://cdn.example/vyr";
    auto task = rt::LoadClipAsync(root, "SONGS/m5");
    for (int i = 0; i < 2000 && !task->IsCompleted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(task->IsSucceeded()) << task->Error();
    EXPECT_NEAR(task->Result()->Length(), 0.2, 0.01);
    EXPECT_EQ(rt::LoadClip(root, "SONGS/m5"), task->Result());  // cached by address
    {
        std::lock_guard lock(m);
        // The name is tried as given, then with .ogg, then with .wav, stopping at the first
        // success. Three entries in all also show that the second load of m5 came from the cache
        // without a request.
        EXPECT_EQ(asked, (std::vector<std::string>{"SONGS/m5", "SONGS/m5.ogg", "SONGS/m5.wav"}));
    }
    EXPECT_EQ(rt::LoadClip(root, "SOUNDS/Missing"), nullptr);
    // The fetcher refers to locals of this test, so it has to be removed before they go out of
    // scope.
    rt::SetClipFetcher(nullptr);
    EXPECT_EQ(rt::LoadClip(root, "SONGS/m6"), nullptr);
}
