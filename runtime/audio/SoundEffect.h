#pragma once
// A short sound effect of a content root that nothing waits for. From a local root it is
// loaded at once (a short sound decodes in a millisecond); from a web root it downloads and
// decodes on the worker, so a stalled server never holds up the scene that uses it. Until it
// is there, and after it failed, Get() gives null: the sound is simply not played. Copies
// share the one download. Main thread only.
#include <memory>
#include <string>

namespace rt {

class AudioClip;
class ClipTask;

class SoundEffect {
  public:
    SoundEffect() = default;
    SoundEffect(const std::string& contentRoot, const std::string& resource);

    // The clip once it is there; null while it downloads, after a failure and for none.
    std::shared_ptr<AudioClip> Get() const;
    // Whether it is still downloading.
    bool Pending() const;

  private:
    struct State {
        std::shared_ptr<AudioClip> clip;
        std::shared_ptr<ClipTask> task;  // the download still running
    };
    std::shared_ptr<State> state_;
};

}  // namespace rt
