/*
 * Steps a headless engine in frames of 1/90 s to check an audio player's position, state, volume
 * and use of voices, then drives the mixer directly to check the samples it renders. PlayerTest
 * supplies players on their own nodes and turns seconds into frames, so long playback takes no
 * real waiting. The Mixer tests work without an engine: they acquire voices, give each a clip and
 * settings, and pull blocks with Mix. Commands such as Play and Stop show in the player at once,
 * while the playing position advances as frames are stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "tests/runtime/core/EngineFixture.h"

using rt::AudioClip;
using rt::AudioPlayer;

namespace {

// A constant level of 0.25. The frame count is made whole before it is multiplied by the channels,
// so the last frame is complete.
std::shared_ptr<AudioClip> Tone(double seconds, int channels = 1) {
    std::vector<float> s(size_t(seconds * AudioClip::kRate) * channels, 0.25f);
    return AudioClip::FromSamples(s, channels, AudioClip::kRate);
}

class PlayerTest : public EngineTest {
  protected:
    // The player is added without a clip, and playOnAwake is cleared before one is set, so
    // playback waits for the test's own Play. The node owns the player: the reference is dead once
    // the node is destroyed.
    AudioPlayer& MakePlayer(std::shared_ptr<AudioClip> clip) {
        auto& p = Root().AddChild("Speaker").Add<AudioPlayer>();
        p.playOnAwake = false;
        p.SetClip(std::move(clip));
        return p;
    }
    // Adding 0.5 rounds to the nearest frame. 1.2 s is 108 frames, and a product that came out
    // just below 108 would otherwise be cut to 107.
    void Seconds(double s) { Frames(int(s * 90 + 0.5)); }
};

}  // namespace

TEST_F(PlayerTest, TimeFollowsPitchLoopAndEnds) {
    struct Case {
        const char* name;
        double clip;
        bool loop;
        float pitch;
        double startAt;  // < 0: play from the default start
        double seconds;
        double time;
        bool playing;
    };
    // The expected time is the start plus pitch times seconds, wrapped when looping: 0.25 - 0.5 is
    // -0.25, which wraps to 0.75 in a clip of 1 s. Running past either end without a loop stops
    // the player and puts the time at 0, as with pitch 3 for 3.5 s, which needs 10.5 s of a 10 s
    // clip.
    const Case cases[] = {
        {"normal", 10, false, 1, -1, 2, 2, true},
        {"pitch 3 takes 3 s of clip a second", 10, false, 3, -1, 1, 3, true},
        {"pitch 3 runs out early", 10, false, 3, -1, 3.5, 0, false},
        {"backwards from 10 s", 12, false, -1, 10, 5, 5, true},
        {"backwards stops at 0", 12, false, -1, 10, 10.2, 0, false},
        {"backwards from the end by default", 4, false, -1, -1, 1, 3, true},
        {"half speed", 10, false, 0.5f, 2, 2, 3, true},
        {"a looping clip wraps", 1, true, 1, -1, 1.5, 0.5, true},
        {"a looping clip wraps backwards", 1, true, -1, 0.25, 0.5, 0.75, true},
        {"the end stops", 1, false, 1, -1, 1.2, 0, false},
        {"seek then play starts there", 10, false, 1, 4, 1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioPlayer& p = MakePlayer(Tone(c.clip));
        p.SetLoop(c.loop);
        p.SetPitch(c.pitch);
        // Without a seek, the direction picks the start: 0 going forwards, the clip's end going
        // backwards, so a 4 s clip stands at 3 after one second.
        if (c.startAt >= 0) {
            p.SetTime(c.startAt);
            EXPECT_DOUBLE_EQ(p.Time(), c.startAt);  // a stopped player reports the sought time
        }
        p.Play();
        EXPECT_TRUE(p.IsPlaying());
        Seconds(c.seconds);
        EXPECT_NEAR(p.Time(), c.time, 1e-3);
        EXPECT_EQ(p.IsPlaying(), c.playing);
        p.node().Destroy();
        // Destruction finishes as the frame is stepped, so each case starts without the last one's
        // player.
        Frames(1);
    }
}

TEST_F(PlayerTest, PauseHoldsTheTimeAndStopRewinds) {
    AudioPlayer& p = MakePlayer(Tone(10));
    p.Play();
    Seconds(1);
    p.Pause();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsPaused());
    Seconds(2);
    // Two more seconds of frames went by while paused and must not count.
    EXPECT_NEAR(p.Time(), 1, 1e-3);
    p.UnPause();
    Seconds(1);
    EXPECT_NEAR(p.Time(), 2, 1e-3);

    p.SetTime(7);  // seek while playing
    Seconds(0.5);
    EXPECT_NEAR(p.Time(), 7.5, 1e-3);

    p.Stop();
    EXPECT_EQ(p.Time(), 0);
    Seconds(1);
    EXPECT_FALSE(p.IsPlaying());
    p.UnPause();  // nothing to resume
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    Seconds(1);
    EXPECT_NEAR(p.Time(), 1, 1e-3);
    // Had this second Play been ignored, the time below would be 1.5 instead of 0.5.
    p.Play();  // restarts
    Seconds(0.5);
    EXPECT_NEAR(p.Time(), 0.5, 1e-3);
}

TEST_F(PlayerTest, ANewClipStopsThePlayer) {
    AudioPlayer& p = MakePlayer(Tone(10));
    p.Play();
    Seconds(1);
    p.SetClip(Tone(3));
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.Time(), 0);
    p.Play();
    // Longer than the new clip but shorter than the old one, so the stop shows that the new length
    // is in force.
    Seconds(3.5);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(PlayerTest, AVolumeFadeReachesItsTarget) {
    AudioPlayer& p = MakePlayer(Tone(5));
    p.SetVolume(0);
    p.FadeVolume(1, 1);
    p.Play();
    Seconds(0.5);
    // The loose bounds check that the fade is under way without fixing its curve. The 0.6 s that
    // follow bring the total to 1.1 s, past the end of the 1 s fade.
    EXPECT_GT(p.Volume(), 0.2f);
    EXPECT_LT(p.Volume(), 1.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(p.Volume(), 1.0f);
    // A plain value tween on the getter and setter works the same way.
    rt::tw::Value(
        p.node(), [&] { return p.Volume(); }, [&](float v) { p.SetVolume(v); }, 0.3f, 0.5f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(p.Volume(), 0.3f);
    // Volume is limited to 1, whatever larger value is set.
    p.SetVolume(4);
    EXPECT_EQ(p.Volume(), 1.0f);
}

TEST_F(PlayerTest, DeactivatingStopsAndDestroyingFreesTheVoice) {
    AudioPlayer& p = MakePlayer(Tone(10));
    auto& mixer = rt::AudioMixer::Of(*engine);
    EXPECT_FALSE(mixer.HasDevice());
    p.Play();
    Seconds(1);
    EXPECT_EQ(mixer.VoicesInUse(), 1);
    p.node().SetActive(false);
    EXPECT_FALSE(p.IsPlaying());
    p.node().SetActive(true);  // playOnAwake is off: it stays stopped
    Seconds(0.5);
    EXPECT_FALSE(p.IsPlaying());

    p.Play();
    // Destroyed while still playing: the voice must come back without a Stop, and p must not be
    // used from here on.
    p.node().Destroy();
    Frames(1);
    EXPECT_EQ(mixer.VoicesInUse(), 0);
}

TEST_F(PlayerTest, PlayOnAwakeStartsWhenTheSceneOpens) {
    auto clip = Tone(3);
    AudioPlayer* player = nullptr;
    // The builder runs inside LoadSceneNow and fills in the captured pointer; no frame is stepped
    // before the check that the player is playing.
    engine->RegisterScene("WithSong", [&](rt::Node& root) {
        player = &root.AddChild("Music").Add<AudioPlayer>(clip);
        player->SetLoop(true);
    });
    engine->LoadSceneNow("WithSong");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    Seconds(4);
    // Four seconds into a looping clip of 3 s is 1 s into its second pass.
    EXPECT_NEAR(player->Time(), 1, 1e-3);
    // Replacing the scene destroys the player and its voice.
    engine->LoadSceneNow("Empty");
    EXPECT_EQ(rt::AudioMixer::Of(*engine).VoicesInUse(), 0);
}

TEST(Mixer, RendersVolumePitchAndChannels) {
    rt::AudioMixer mixer(false);
    // Stereo ramp: left rises 0..0.5 over the clip, right is its negation.
    const int n = 4800;
    std::vector<float> s;
    for (int i = 0; i < n; ++i) {
        s.push_back(0.5f * float(i) / n);
        s.push_back(-0.5f * float(i) / n);
    }
    auto ramp = AudioClip::FromSamples(s, 2, AudioClip::kRate);
    auto flat = AudioClip::FromSamples(std::vector<float>(n, 0.5f), 1, AudioClip::kRate);

    int a = mixer.AcquireVoice(), b = mixer.AcquireVoice();
    // The settings are pitch, volume and loop. This voice runs backwards, so it is started at the
    // clip's length, 0.1 s; started at 0 it would have nothing left to play.
    mixer.SetClip(a, ramp, {-1, 1, false});
    mixer.Play(a, ramp->Length(), {-1, 1, false});
    mixer.SetClip(b, flat, {1, 0.5f, false});
    mixer.Play(b, 0, {1, 0.5f, false});

    std::vector<float> out(256 * 2);
    mixer.Mix(out.data(), 256);
    // Frame 10 of the backward ramp is its sample n - 10, plus the mono voice at 0.5 x 0.5 on
    // both sides (clips hold 16-bit samples: within a step of those).
    const float step = 1.5f / 32767;
    // out[20] is the left sample of frame 10: 0.5 x 4790 / 4800 is about 0.499, plus 0.25 gives
    // 0.749.
    EXPECT_NEAR(out[20], 0.5f * float(n - 10) / n + 0.25f, step);
    EXPECT_NEAR(out[21], -0.5f * float(n - 10) / n + 0.25f, step);
    EXPECT_GT(out[20], out[40]);  // falling: it plays backwards

    mixer.Stop(b, {1, 0.5f, false});
    mixer.Mix(out.data(), 256);
    // If the stopped voice still sounded, its 0.25 on each side would make this sum 0.5. Checking
    // the first frame shows that the stop holds from the very start of the next block.
    EXPECT_NEAR(out[0] + out[1], 0.0f, 1e-6f);  // only the antisymmetric ramp is left
    EXPECT_EQ(mixer.View(b).state, rt::AudioMixer::VoiceState::Stopped);
    EXPECT_TRUE(mixer.View(a).acked);
    // Two blocks of 256 frames were played backwards from 4800, which leaves frame 4288, or about
    // 0.0893 s.
    EXPECT_NEAR(mixer.View(a).seconds, (n - 512) / double(AudioClip::kRate), 1e-6);
}

TEST(Mixer, NearZeroAndInvalidPitchesNeitherHangNorJump) {
    // A pitch tweened towards a halt gets arbitrarily small; the frames left at that rate
    // no longer fit an integer.
    rt::AudioMixer mixer(false);
    auto flat = AudioClip::FromSamples(std::vector<float>(4800, 0.5f), 1, AudioClip::kRate);
    int slow = mixer.AcquireVoice(), broken = mixer.AcquireVoice();
    // At this pitch 4800 frames would take about 4.8e33 output frames, far beyond the 9.2e18 that
    // a signed 64-bit integer holds. Both signs are tried because each direction has its own end
    // to count towards.
    for (float pitch : {1e-30f, -1e-30f}) {
        mixer.SetClip(slow, flat, {pitch, 1, true});
        mixer.Play(slow, 0.05, {pitch, 1, true});
        // A NaN added to the mix would turn the sum into NaN and spoil the slow voice too, so a
        // voice with such a pitch must contribute nothing.
        mixer.SetClip(broken, flat, {std::nanf(""), 1, true});
        mixer.Play(broken, 0, {std::nanf(""), 1, true});
        std::vector<float> out(256 * 2);
        mixer.Mix(out.data(), 256);
        // The slow voice alone (within a 16-bit step), the other is silent.
        EXPECT_NEAR(out[0], 0.5f, 1.0f / 32767) << pitch;
        EXPECT_EQ(mixer.View(slow).state, rt::AudioMixer::VoiceState::Playing) << pitch;
        EXPECT_NEAR(mixer.View(slow).seconds, 0.05, 1e-6) << pitch;
    }
}
