#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"

namespace fs = std::filesystem;
using rt::AudioClip;
using rt::AudioMixer;

// SDL's disk driver runs the real callback on SDL's audio thread at the device's pace and
// writes what it gets to a file: the threaded path, end to end, without a sound card.
TEST(Device, TheCallbackPlaysAClipToItsEndAndReportsWhatItMixed) {
    fs::path out =
        fs::temp_directory_path() / ("vyr_disk_audio_" + std::to_string(getpid()) + ".raw");
    fs::remove(out);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        AudioMixer mixer(true);
        unsetenv("SDL_AUDIODRIVER");
        if (!mixer.HasDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";
        auto clip = AudioClip::FromSamples(std::vector<float>(AudioClip::kRate / 4, 0.5f), 1,
                                           AudioClip::kRate);
        int v = mixer.AcquireVoice();
        mixer.SetClip(v, clip, {1, 1, false});
        mixer.Play(v, 0, {1, 1, false});

        double last = 0;
        bool started = false, ended = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            mixer.EndFrame(0);  // frees retired clips; the device does the mixing
            AudioMixer::VoiceView view = mixer.View(v);
            if (view.acked && view.state == AudioMixer::VoiceState::Playing) {
                started = true;
                EXPECT_GE(view.seconds, last);  // it only moves forward
                EXPECT_LE(view.seconds, clip->Length());
                last = view.seconds;
            }
            if (started && view.acked && view.state == AudioMixer::VoiceState::Stopped) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(started);
        EXPECT_TRUE(ended);
        EXPECT_EQ(mixer.View(v).seconds, 0);
        mixer.ReleaseVoice(v);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    // The written stream holds the clip's samples at full volume on both channels.
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    size_t loud = 0;
    for (float x : samples) loud += x > 0.49f && x < 0.51f;
    EXPECT_GE(loud, size_t(AudioClip::kRate / 4 * 2 * 9 / 10));
    fs::remove(out);
}
