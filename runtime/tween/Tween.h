#pragma once
// Tweens: values animated over time, bound to a node and killed with it.
//
//   tw::MoveAnchored(node, {0, 200}, 0.4f).SetEase(Ease::Linear).OnComplete([] { ... });
//
// A tween reads its start value when it starts (after its delay), applies the eased value
// every frame after LateUpdate, and calls its completion once at the end.
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

class Node;
class Graphic;
class FadeGroup;
class Image;
class Text;

enum class Ease {
    Linear,
    OutQuad,
    InQuad,
    InOutQuad,
    OutCubic,
    InCubic,
    InOutSine,
    OutBack,
    OutBounce
};
float EaseValue(Ease ease, float t);

struct TweenDef {
    Node* owner = nullptr;  // the tween dies with this node
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;  // real time instead of game time
    int loops = 1;          // -1 repeats for ever
    bool yoyo = false;      // odd loops play backwards
    // Called when the tween starts; returns the function that applies eased progress 0..1.
    std::function<std::function<void(float)>()> begin;
    std::function<void()> onComplete;
};

class TweenManager;

class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenManager* m, uint64_t id) : manager_(m), id_(id) {}
    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, bool yoyo = false);
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnComplete(std::function<void()> fn);
    void Kill(bool complete = false);
    bool IsPlaying() const;
    uint64_t Id() const { return id_; }

  private:
    TweenManager* manager_ = nullptr;
    uint64_t id_ = 0;
};

class TweenManager {
  public:
    TweenHandle Add(TweenDef def);
    void Advance(float scaledDelta, float unscaledDelta);
    void Kill(uint64_t id, bool complete);
    // Stops every tween; with complete, each jumps to its end and completes.
    void KillAll(bool complete = false);
    void KillOf(const Node& owner, bool complete = false);
    void OnNodeDestroyed(Node& node);
    bool IsPlaying(uint64_t id) const;
    size_t Count() const { return tweens_.size(); }
    TweenDef* Find(uint64_t id);

  private:
    struct Running {
        uint64_t id;
        TweenDef def;
        std::function<void(float)> apply;
        float elapsed = 0;
        float delayLeft = 0;
        int loopsDone = 0;
        bool started = false;
        bool dead = false;
    };
    void Finish(size_t index, bool callComplete);
    void Release(Running& r);
    void Compact();
    std::vector<Running> tweens_;
    uint64_t nextId_ = 1;
    int advancing_ = 0;
};

// Tween builders on the current engine's manager.
namespace tw {
TweenHandle Float(Node& owner, float from, float to, float duration,
                  std::function<void(float)> set);
TweenHandle Move(Node& node, Vec2 worldTo, float duration);
TweenHandle MoveLocal(Node& node, Vec2 localTo, float duration);
TweenHandle MoveAnchored(Node& node, Vec2 to, float duration);
TweenHandle SizeTo(Node& node, Vec2 sizeDelta, float duration);
TweenHandle ScaleTo(Node& node, Vec2 scale, float duration);
TweenHandle ScaleTo(Node& node, float scale, float duration);
TweenHandle RotateTo(Node& node, float degrees, float duration);
TweenHandle ColorTo(Graphic& g, Color to, float duration);
TweenHandle AlphaTo(Graphic& g, float alpha, float duration);
TweenHandle FadeTo(FadeGroup& group, float alpha, float duration);
TweenHandle FillTo(Image& image, float fill, float duration);
// Animates any value through a getter and a setter (audio volume, for example).
TweenHandle Value(Node& owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
// A shake: `vibrato` turns over the duration, each off by up to `randomness` degrees from the
// last, scaled by strength (per axis; ShakeRotation takes strength.x degrees), easing out to
// nothing when fadeOut is set.
struct ShakeDef {
    float duration = 0.5f;
    Vec2 strength{1, 1};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
};
// Shakes around the current value and returns exactly to it at the end.
TweenHandle ShakePosition(Node& node, const ShakeDef& def);
TweenHandle ShakeScale(Node& node, const ShakeDef& def);
TweenHandle ShakeRotation(Node& node, const ShakeDef& def);
// Reveals the text one character at a time (rich-text tags are not counted).
TweenHandle Typewriter(Text& text, float duration);
// A delay with a completion, bound to a node.
TweenHandle Delay(Node& owner, float seconds, std::function<void()> fn);
void KillAll(bool complete = false);
void KillOf(Node& node, bool complete = false);
}  // namespace tw

}  // namespace rt
