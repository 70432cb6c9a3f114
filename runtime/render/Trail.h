#pragma once
// A fading trail behind a moving node: the node's recent world positions drawn as a ribbon
// (or as dots) that narrows and fades with the age of each point. Points live `time`
// seconds of game time. Clear() forgets them (after a teleport); so does re-enabling.
#include <deque>
#include <vector>

#include "runtime/render/Graphic.h"
#include "runtime/render/Texture.h"

namespace rt {

class Trail : public Graphic {
  public:
    float time = 0.4f;          // seconds a point lives
    float minDistance = 0.05f;  // between recorded points, world units
    float startWidth = 0.3f;    // at the node, world units
    float endWidth = 0;         // at the oldest point
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    bool emitting = true;
    bool dots = false;  // dots at the points instead of a ribbon
    Sprite dotSprite;   // the dots' picture; none: squares

    Trail() { raycastTarget = false; }

    void Clear();
    size_t PointCount() const { return points_.size(); }
    // Oldest first; the node's current position is drawn after them.
    struct Point {
        Vec2 pos;
        double time;
    };
    const std::deque<Point>& Points() const { return points_; }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(DrawContext& ctx) override;

  private:
    void Forget(double now);
    std::deque<Point> points_;
    // Scratch of Draw, kept so that drawing a trail each frame does not allocate.
    std::vector<Point> drawn_;
    std::vector<Vec2> side_;
};

}  // namespace rt
