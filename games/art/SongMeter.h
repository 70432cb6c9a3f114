#pragma once
// A row of bars that dance while any of its players plays and rest when they stop or pause,
// so the player sees at a glance that the song is on.
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class AudioPlayer;
}

class SongMeter : public rt::Component {
  public:
    std::vector<rt::AudioPlayer*> players;
    std::vector<rt::Node*> bars;  // children whose heights move
    float restHeight = 14, peakHeight = 110;

    void Update() override;
    bool Playing() const;
    // The meter's bars under parent, centred at pos: count bars of the given width.
    static SongMeter& Build(rt::Node& parent, rt::Vec2 anchor, rt::Vec2 pos, int count,
                            float barWidth, float gap, float peak, rt::Color color);

  private:
    float phase_ = 0;
};
