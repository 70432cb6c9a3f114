/*
 * Moves a row of bars every frame towards heights taken from sine waves while a player sounds, and
 * back to the rest height otherwise. Build makes the bars, and the owner fills in the players
 * afterwards; with none, the row stays at rest.
 */
#include "games/art/SongMeter.h"

#include <cmath>

#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"

bool SongMeter::Playing() const {
    for (rt::AudioPlayer* p : players)
        if (p && p->IsPlaying()) return true;
    return false;
}

void SongMeter::Update() {
    const bool on = Playing();
    // Game time: the bars freeze with a paused game.
    if (on) phase_ += rt::Time().deltaTime;
    for (size_t i = 0; i < bars.size(); ++i) {
        float target = restHeight;
        if (on) {
            float k = float(i) + 1;
            // The wave stays within 0 and 1, so the target stays between restHeight and
            // peakHeight. Each bar has its own speed and offset, 6.3 radians a second for the
            // first and 7.6 for the second, which keeps them from moving in step.
            float wave = 0.5f + 0.5f * std::sin(phase_ * (5.0f + 1.3f * k) + k * 1.7f);
            target = restHeight + (peakHeight - restHeight) * wave;
        }
        rt::Vec2 s = bars[i]->Size();
        // Ease towards the target so that the bars never jump.
        bars[i]->SetSize({s.x, s.y + (target - s.y) * 0.35f});
    }
}

SongMeter& SongMeter::Build(rt::Node& parent, rt::Vec2 anchor, rt::Vec2 pos, int count,
                            float barWidth, float gap, float peak, rt::Color color) {
    // Eleven bars of 20 with gaps of 12 make a row 340 wide.
    const float width = count * barWidth + (count - 1) * gap;
    rt::Node& row = parent.AddUIChild("SongMeter");
    row.Place(anchor, pos, {width, peak});
    auto& meter = row.Add<SongMeter>();
    meter.peakHeight = peak;
    for (int i = 0; i < count; ++i) {
        rt::Node& bar = row.AddUIChild("Bar" + std::to_string(i));
        // Bars grow up and down from the middle line.
        bar.Place({0, 0.5f}, {barWidth / 2 + float(i) * (barWidth + gap), 0},
                  {barWidth, meter.restHeight});
        auto& img = bar.Add<rt::Image>(color);
        img.raycastTarget = false;
        meter.bars.push_back(&bar);
    }
    return meter;
}
