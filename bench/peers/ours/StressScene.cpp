/*
 * Builds and drives a scene of moving, turning sprites and changing labels. BuildStressScene
 * creates the nodes once and hands pointers to them to a motion component that it adds to the
 * root. From then on the component's Update does all the work each frame, so its two lists must be
 * filled by the build and the nodes must outlive it. Motion is kept in screen pixels and converted
 * to world units only when a node is placed.
 */
#include "bench/peers/ours/StressScene.h"

#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Camera.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Texture.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"

namespace stress {

namespace {

// Moves every sprite and rewrites every label, once a frame, in screen pixels.
class StressMotion : public rt::Component {
  public:
    struct Mover {
        rt::Node* node;
        float x, y, vx, vy, angle, spin;
    };
    std::vector<Mover> movers;
    std::vector<rt::Text*> labels;

    void Update() override {
        rt::Engine& e = engine();
        const float dt = rt::Time().deltaTime;
        const rt::Vec2 screen = e.ScreenSize();
        const rt::Camera& cam = e.GetCamera();
        // Read each frame for the conversion below. With 100 pixels a unit, a 1280 pixel wide
        // screen and the camera at 0, x = 960 gives (960 - 640) / 100 = 3.2 units.
        const float ppu = cam.PixelsPerUnit();
        for (Mover& m : movers) {
            m.x += m.vx * dt;
            m.y += m.vy * dt;
            if (m.x < 0 || m.x > screen.x) m.vx = -m.vx;
            if (m.y < 0 || m.y > screen.y) m.vy = -m.vy;
            m.angle += m.spin * dt;
            // Pixels (y down) to world units (y up) about the camera's centre.
            m.node->SetLocalPosition({(m.x - screen.x * 0.5f) / ppu + cam.position.x,
                                      (screen.y * 0.5f - m.y) / ppu + cam.position.y});
            m.node->SetLocalRotation(m.angle);
        }
        // Frame 10 gives label 3 the number 10 * 7 + 3 * 13 = 109; the modulo keeps it to five
        // digits at most.
        const long frame = long(rt::Time().frameCount);
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->SetText("label " + std::to_string(i) + ": " +
                               std::to_string((frame * 7 + long(i) * 13) % 100000));
    }
};

// The same pseudo-random sequence in every version of the scene.
struct Lcg {
    unsigned state = 12345;
    float Next() {  // 0..1
        // Relies on unsigned wrap-around, which is well defined, so a given start state repeats
        // the same sequence.
        state = state * 1103515245u + 12345u;
        return float((state >> 8) & 0xffff) / 65535.0f;
    }
};

}  // namespace

void BuildStressScene(rt::Node& root, std::shared_ptr<rt::Texture> sprite) {
    rt::Engine& e = rt::Engine::Get();
    const rt::Vec2 screen = e.ScreenSize();
    const float ppu = e.GetCamera().PixelsPerUnit();
    auto& motion = root.Add<StressMotion>();
    Lcg rng;
    rt::Node& world = root.AddChild("Sprites");
    for (int i = 0; i < kSprites; ++i) {
        rt::Node& n = world.AddChild("S" + std::to_string(i));
        auto& r = n.Add<rt::SpriteRenderer>();
        if (sprite) {
            // 64 pixels on screen whatever the picture's own size.
            r.sprite = rt::Sprite::Whole(sprite, float(sprite->Width()) * ppu / 64.0f);
        } else {
            r.size = {64.0f / ppu, 64.0f / ppu};
        }
        // Braces evaluate their items left to right, so the six draws keep this order. Reordering
        // the fields or adding a draw changes every later sprite.
        StressMotion::Mover m{&n,
                              rng.Next() * screen.x,
                              rng.Next() * screen.y,
                              (rng.Next() - 0.5f) * 200,
                              (rng.Next() - 0.5f) * 200,
                              rng.Next() * 360,
                              (rng.Next() - 0.5f) * 180};
        motion.movers.push_back(m);
    }
    rt::Node& canvas = rt::MakeCanvas(root, "Labels");
    const rt::Vec2 size = e.CanvasSize();
    for (int i = 0; i < kLabels; ++i) {
        // Four columns of 25 rows over the screen.
        rt::Node& n = canvas.AddUIChild("L" + std::to_string(i));
        // Label 37 lands in column 37 % 4 = 1 and row 37 / 4 = 9. The row offset is negative
        // because y points up from the top-left anchor.
        const float colW = size.x / 4, rowH = size.y / 25;
        n.Place({0, 1}, {float(i % 4) * colW, -float(i / 4) * rowH}, {colW, rowH}, {0, 1});
        auto& t = n.Add<rt::Text>("label", rowH * 0.5f, rt::TextAnchor::MiddleLeft);
        t.wrap = false;
        motion.labels.push_back(&t);
    }
}

}  // namespace stress
