#pragma once
// A burst of sprite particles thrown out from its node: each flies at a random speed in a
// random direction within the spread, shrinks and fades over its lifetime. Units are those
// of the node's space (world units, or canvas units on a user-interface node). When the
// last particle dies the burst hides its node, ready to be replayed by its pool.
#include <cstdint>
#include <vector>

#include "runtime/core/Random.h"
#include "runtime/render/Graphic.h"
#include "runtime/render/Texture.h"

namespace rt {

struct BurstDef {
    int count = 12;
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  // seconds of game time
    float speedMin = 1, speedMax = 3;              // units per second
    float direction = 90;                          // degrees, counter-clockwise from +x
    float spread = 360;                            // degrees around the direction
    float sizeStart = 0.25f, sizeEnd = 0.05f;      // units
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0);  // the fade
    Vec2 gravity{0, 0};                            // units per second squared
    float drag = 0;                                // fraction of speed lost per second
    float spin = 0;                                // degrees per second, random sign
    Sprite sprite;                                 // none: plain squares
    int sortingOrder = 100;                        // over the scene's sprites
};

class ParticleBurst : public Graphic {
  public:
    BurstDef def;

    ParticleBurst() { raycastTarget = false; }
    explicit ParticleBurst(BurstDef d) : def(std::move(d)) {
        raycastTarget = false;
        sortingOrder = def.sortingOrder;
    }

    // Throws a new burst (the previous one, if still flying, is replaced).
    void Play(uint64_t seed);
    bool IsPlaying() const { return alive_ > 0; }
    int AliveCount() const { return alive_; }

    void Update() override;
    void Draw(DrawContext& ctx) override;

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1;
        float angle = 0, spin = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and size of a particle now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

  private:
    std::vector<Particle> particles_;
    int alive_ = 0;
    Random random_;
};

}  // namespace rt
