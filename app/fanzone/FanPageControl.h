#pragma once
// Controller of a fan-zone page: the way home (the overlay's back-home button, or the page's
// own when there is no overlay) and, on the song page, the song being listened to.
#include <memory>
#include <vector>

#include "runtime/core/Component.h"

namespace rt {
class Node;
class AudioPlayer;
class ClipTask;
class Image;
}  // namespace rt

class FanPageControl : public rt::Component {
  public:
    rt::Node* _OwnBackHome = nullptr;
    rt::AudioPlayer* _Player = nullptr;
    std::vector<rt::Image*> _SongRows;  // the row of each song, highlighted while it plays

    void Start() override;
    void Update() override;
    void ClickGoHome();
    // Plays the song from its beginning, or stops it when it is the one playing.
    void ClickSong(int song);
    int PlayingSong() const { return playing_; }

  private:
    void Highlight();
    int playing_ = -1;
    std::shared_ptr<rt::ClipTask> loading_;
};
