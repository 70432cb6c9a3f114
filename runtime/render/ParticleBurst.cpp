/*
 * Simulates and draws a set of short-lived particles. Play fills the list from def, Update moves
 * the particles and recounts the living, and Draw turns each living one into a quad. Dead
 * particles stay in the list and are skipped by comparing age with life, until the next Play
 * replaces them all.
 */
#include "runtime/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"

namespace rt {

void ParticleBurst::Play(uint64_t seed) {
    random_.Seed(seed);  // its own generator: effects never disturb the game's draws
    sortingOrder = def.sortingOrder;
    // Resets age and position too; a negative count gives an empty burst.
    particles_.assign(size_t(std::max(0, def.count)), {});
    for (Particle& p : particles_) {
        // The spread is centred on the direction: direction 90 with spread 60 gives angles from 60
        // to 120 degrees.
        float a = (def.direction + random_.Range(-0.5f, 0.5f) * def.spread) * kDeg2Rad;
        float speed = random_.Range(def.speedMin, def.speedMax);
        p.vel = Vec2{std::cos(a), std::sin(a)} * speed;
        // The floor keeps life above zero, as ColorOf and SizeOf divide by it.
        p.life = std::max(1e-3f, random_.Range(def.lifetimeMin, def.lifetimeMax));
        p.angle = random_.Range(0.0f, 360.0f);
        p.spin = def.spin * (random_.Range(0, 2) ? 1.0f : -1.0f);
    }
    alive_ = int(particles_.size());
}

void ParticleBurst::Update() {
    if (alive_ == 0) return;
    const float dt = engine().Clock().deltaTime;
    alive_ = 0;
    // Drag 2 with a step of 0.1 s keeps 0.8 of the velocity. The clamp makes a long step stop a
    // particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - def.drag * dt);
    for (Particle& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += dt;
        p.vel = (p.vel + def.gravity * dt) * keep;
        p.pos += p.vel * dt;
        p.angle += p.spin * dt;
        if (p.age < p.life) ++alive_;
    }
    if (alive_ == 0) node().SetActive(false);  // back to the pool
}

Color ParticleBurst::ColorOf(const Particle& p) const {
    Color c = Color::Lerp(def.colorStart, def.colorEnd, Clamp01(p.age / p.life));
    // The graphic's own colour tints the burst, so SetColor and SetAlpha affect particles already
    // flying.
    return {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
}

float ParticleBurst::SizeOf(const Particle& p) const {
    return Lerp(def.sizeStart, def.sizeEnd, Clamp01(p.age / p.life));
}

void ParticleBurst::Draw(DrawContext& ctx) {
    const Texture* tex = def.sprite.Valid() ? def.sprite.texture.get() : nullptr;
    // Listed in the same corner order as q below, so corner (-1, -1) takes the larger v; the two
    // must change together.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (tex) {
        const Rect& px = def.sprite.pixels;
        float tw = float(tex->Width()), th = float(tex->Height());
        // Pixels to texture fractions: a region 32 wide at x 64 in a 256-wide texture spans u 0.25
        // to 0.375.
        float u0 = px.x / tw, u1 = (px.x + px.w) / tw, v0 = px.y / th, v1 = (px.y + px.h) / th;
        uv[0] = {u0, v1};
        uv[1] = {u1, v1};
        uv[2] = {u1, v0};
        uv[3] = {u0, v0};
    }
    for (const Particle& p : particles_) {
        if (p.age >= p.life) continue;
        // Half the size, because the corners run from -1 to 1: size 0.25 gives h 0.125 and a side
        // of 0.25.
        float h = 0.5f * SizeOf(p);
        Affine m = ctx.toScreen * Affine::TRS(p.pos, p.angle, {h, h});
        Vec2 q[4] = {m.Apply({-1, -1}), m.Apply({1, -1}), m.Apply({1, 1}), m.Apply({-1, 1})};
        Color c = ColorOf(p);
        c.a *= ctx.alpha;
        ctx.renderer.DrawQuad(tex, q, uv, c);
    }
}

}  // namespace rt
