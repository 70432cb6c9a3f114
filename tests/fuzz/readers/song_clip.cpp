// Downloaded songs (songs over an http content root, the rhythm challenge's stage songs):
// whatever the bytes, a clip is either refused or one or two channels of samples.
#include "runtime/audio/AudioClip.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(song_clip) {
    std::string error;
    auto clip = rt::AudioClip::FromBytes(input.data(), input.size(), "fuzz", &error);
    if (!clip) return;
    if (clip->Channels() < 1 || clip->Channels() > 2 || clip->Frames() <= 0) __builtin_trap();
}
