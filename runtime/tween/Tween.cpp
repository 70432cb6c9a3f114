/*
 * Runs timed animations: each tween turns elapsed time into an eased 0..1 progress and hands it to
 * a setter. The tw builders describe a tween with a `begin` function, which reads the start value
 * when the tween first moves and returns that setter. TweenManager keeps the tweens in one vector,
 * and Advance steps them, loops them and fires their completion callbacks. Callbacks may add or
 * kill tweens, so the code works by index or id, marks ended tweens dead, and erases them only
 * when advancing_ is back at zero.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/render/Graphic.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace rt {

// Maps progress to eased progress after clamping the input to 0..1. The result can leave that
// range: OutBack at t = 0.5 gives about 1.09 before settling at 1.
float EaseValue(Ease e, float t) {
    t = Clamp01(t);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            // The two halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
        case Ease::OutBounce: {
            const float n1 = 7.5625f, d1 = 2.75f;
            // Four parabolas of equal curvature, each offset so that neighbours meet at 1. The
            // first ends at 7.5625 / (2.75 * 2.75) = 1; the later ones dip to 0.75, 0.9375 and
            // 0.984375 in between.
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                float u = t - 1.5f / d1;
                return n1 * u * u + 0.75f;
            }
            if (t < 2.5f / d1) {
                float u = t - 2.25f / d1;
                return n1 * u * u + 0.9375f;
            }
            float u = t - 2.625f / d1;
            return n1 * u * u + 0.984375f;
        }
    }
    return t;
}

// --- handle --------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease e) {
    // The handle holds an id, not a pointer, because the tween list moves as it grows. Once the
    // tween has ended, or for a handle without a manager, the setters do nothing and still return
    // the handle for chaining.
    if (auto* d = manager_ ? manager_->Find(id_) : nullptr) d->ease = e;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float s) {
    // Has an effect only until the first Advance reaches this tween, which copies the delay into
    // its countdown.
    if (auto* d = manager_ ? manager_->Find(id_) : nullptr) d->delay = s;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
    // `loops` is the total number of passes: 0 and 1 both play once, and a negative count repeats
    // until killed. With `yoyo` every second pass runs backwards.
    if (auto* d = manager_ ? manager_->Find(id_) : nullptr) d->loops = loops, d->yoyo = yoyo;
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool u) {
    if (auto* d = manager_ ? manager_->Find(id_) : nullptr) d->unscaled = u;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // Replaces an earlier callback rather than adding to it.
    if (auto* d = manager_ ? manager_->Find(id_) : nullptr) d->onComplete = std::move(fn);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    if (manager_) manager_->Kill(id_, complete);
}
bool TweenHandle::IsPlaying() const {
    return manager_ && manager_->IsPlaying(id_);
}

// --- manager -------------------------------------------------------------------------------

TweenHandle TweenManager::Add(TweenDef def) {
    Running r;
    r.id = nextId_++;
    r.delayLeft = -1;  // taken from def.delay on the first advance, so SetDelay works
    // Counts this tween on its owner. Release takes the count back once, however the tween ends,
    // except when the node itself is destroyed.
    if (def.owner) ++def.owner->LinkCount();
    r.def = std::move(def);
    tweens_.push_back(std::move(r));
    return TweenHandle(this, tweens_.back().id);
}

// The pointer leads into tweens_, so use it at once: adding a tween or compacting the list can
// invalidate it.
TweenDef* TweenManager::Find(uint64_t id) {
    for (auto& r : tweens_)
        if (r.id == id && !r.dead) return &r.def;
    return nullptr;
}

bool TweenManager::IsPlaying(uint64_t id) const {
    for (auto& r : tweens_)
        if (r.id == id && !r.dead) return true;
    return false;
}

void TweenManager::Release(Running& r) {
    // The dead flag keeps the owner's count from being lowered twice for the same tween.
    if (r.dead) return;
    r.dead = true;
    if (r.def.owner) --r.def.owner->LinkCount();
}

// Ends one tween early. With `callComplete` it first jumps to the final state and then fires
// onComplete; without it, the target stays as it is and no callback runs. Callers raise advancing_
// first so that `index` stays valid.
void TweenManager::Finish(size_t index, bool callComplete) {
    if (tweens_[index].dead) return;
    if (callComplete) {
        // By index: begin() and the setter are game code and may add tweens, moving the list.
        if (!tweens_[index].started && tweens_[index].def.begin) {
            // A tween killed during its delay has no setter yet, so begin() must run before the
            // final value can be applied.
            auto apply = tweens_[index].def.begin();
            tweens_[index].apply = std::move(apply);
        }
        Running& r = tweens_[index];
        r.started = true;
        // An even number of yoyo passes ends where it started: with 2 loops the second pass runs
        // back to 0, with 3 the last one ends at 1. Endless tweens finish at 1.
        bool backwards = r.def.yoyo && r.def.loops > 0 && (r.def.loops % 2 == 0);
        if (r.apply) r.apply(backwards ? 0.0f : 1.0f);
        if (tweens_[index].dead) return;  // the setter killed it
    }
    // Copied out before the call, since the callback may add tweens and move the entry that holds
    // it.
    auto done = callComplete ? tweens_[index].def.onComplete : nullptr;
    Release(tweens_[index]);
    if (done) done();
}

void TweenManager::Advance(float scaled, float unscaled) {
    // A depth count rather than a flag, because a callback may call Kill while this loop runs.
    // Only the outermost call compacts, so indices hold throughout.
    ++advancing_;
    // Index loop: completions may add tweens.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead) continue;
        float dt = tweens_[i].def.unscaled ? unscaled : scaled;
        Running* r = &tweens_[i];
        // A negative countdown means the tween has not been advanced yet.
        if (r->delayLeft < 0) r->delayLeft = r->def.delay;
        if (r->delayLeft > 0) {
            r->delayLeft -= dt;
            if (r->delayLeft > 0) continue;
            // With 0.010 s of delay left and a 0.016 s frame, the countdown reaches -0.006, so the
            // tween starts with 0.006 s already played.
            dt = -r->delayLeft;  // carry the rest of the frame into the tween
            r->delayLeft = 0;
        }
        if (!r->started) {
            // begin() runs after the delay, so the start value is the one in force when movement
            // starts, not when the tween was created.
            r->started = true;
            if (r->def.begin) {
                auto apply = r->def.begin();
                r = &tweens_[i];  // begin() may add tweens and move the vector
                r->apply = std::move(apply);
            }
        }
        r->elapsed += dt;
        float d = r->def.duration;
        // A duration of zero or less jumps straight to the end value and finishes the pass in this
        // step.
        bool loopEnded = d <= 0 || r->elapsed >= d;
        float t = d <= 0 ? 1.0f : Clamp01(r->elapsed / d);
        bool backwards = r->def.yoyo && (r->loopsDone % 2 == 1);
        if (r->apply) r->apply(EaseValue(r->def.ease, backwards ? 1 - t : t));
        // The setter may have added tweens or killed this one, so the pointer is taken again and
        // the dead flag checked before going on.
        r = &tweens_[i];
        if (r->dead || !loopEnded) continue;
        ++r->loopsDone;
        if (r->def.loops < 0 || r->loopsDone < r->def.loops) {
            // Keeps the time beyond the end so that loops stay in step: 1.2 s into a 1 s pass, the
            // next one starts at 0.2 s.
            r->elapsed = d > 0 ? std::fmod(r->elapsed, d) : 0;
            continue;
        }
        auto done = r->def.onComplete;
        // Released before the callback runs, so inside it the tween no longer counts as playing
        // and its owner's count is already lowered.
        Release(*r);
        if (done) done();
    }
    --advancing_;
    if (advancing_ == 0) Compact();
}

// Shifts the surviving tweens to new indices, so it must run only while advancing_ is zero.
void TweenManager::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& r) { return r.dead; }),
                  tweens_.end());
}

void TweenManager::Kill(uint64_t id, bool complete) {
    ++advancing_;  // no compaction while the callbacks run: Finish works by index
    for (size_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].id == id && !tweens_[i].dead) {
            Finish(i, complete);
            break;
        }
    --advancing_;
    if (advancing_ == 0) Compact();
}

void TweenManager::KillAll(bool complete) {
    // The ids are collected first, so tweens started by completion callbacks during this call
    // survive it. One that a callback has already killed is skipped by Finish.
    std::vector<uint64_t> ids;
    for (auto& r : tweens_)
        if (!r.dead) ids.push_back(r.id);
    ++advancing_;
    for (uint64_t id : ids)
        for (size_t i = 0; i < tweens_.size(); ++i)
            if (tweens_[i].id == id) {
                Finish(i, complete);
                break;
            }
    --advancing_;
    if (advancing_ == 0) Compact();
}

void TweenManager::KillOf(const Node& owner, bool complete) {
    // Collected first because each Kill may run callbacks and compact the list, which would break
    // a loop over tweens_.
    std::vector<uint64_t> ids;
    for (auto& r : tweens_)
        if (!r.dead && r.def.owner == &owner) ids.push_back(r.id);
    for (uint64_t id : ids) Kill(id, complete);
}

// Ends the node's tweens without a final value or completion callback. During an Advance or Kill
// they are only marked dead, and the outermost call erases them.
void TweenManager::OnNodeDestroyed(Node& node) {
    for (auto& r : tweens_)
        if (!r.dead && r.def.owner == &node) {
            r.def.owner = nullptr;  // the node is going away; do not touch its counter
            r.dead = true;
        }
    if (advancing_ == 0) Compact();
}

// --- builders ------------------------------------------------------------------------------

namespace tw {
namespace {
TweenManager& M() {
    return Engine::Get().Tweens();
}

// Ties the tween to `owner`, so it ends with that node. The builders' setters keep plain pointers
// and depend on this.
TweenHandle Make(Node& owner, float duration, std::function<std::function<void(float)>()> begin) {
    TweenDef d;
    d.owner = &owner;
    d.duration = duration;
    d.begin = std::move(begin);
    return M().Add(std::move(d));
}

// Piecewise-linear shake offsets that end at zero.
std::vector<Vec2> ShakePoints(float duration, Vec2 strength, int vibrato, float randomness,
                              bool fadeOut) {
    // `vibrato` is the number of swings per second: 10 over 0.5 s gives 5. The minimum of 2 keeps
    // very short shakes from having too few points.
    int n = std::max(2, int(std::lround(vibrato * duration)));
    std::vector<Vec2> pts(n + 1);
    Random& rng = Random::Global();
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // With fadeOut and 5 swings the strength falls as 1, 0.8, 0.6, 0.4, 0.2.
        float k = fadeOut ? 1 - float(i) / float(n) : 1;
        // Each swing goes to roughly the opposite side, off by up to `randomness` degrees; at 0
        // the shake stays on one line.
        if (i > 0) angle = angle + 180 + rng.Range(-randomness, randomness);
        float a = angle * kDeg2Rad;
        pts[i] = {std::cos(a) * strength.x * k, std::sin(a) * strength.y * k};
    }
    pts[0] = pts[0] * 0.5f;
    pts[n] = {0, 0};
    return pts;
}

Vec2 SamplePoints(const std::vector<Vec2>& pts, float t) {
    // With 6 points and t = 0.5, f is 2.5: segment 2, halfway from pts[1] to pts[2].
    float f = t * float(pts.size() - 1);
    size_t i = std::min(pts.size() - 2, size_t(f));
    float local = f - float(i);
    // From zero to the first point, then point to point.
    Vec2 a = i == 0 ? Vec2{0, 0} : pts[i - 1];
    return Vec2::Lerp(a, pts[i], local);
}
}  // namespace

TweenHandle Float(Node& owner, float from, float to, float duration,
                  std::function<void(float)> set) {
    // The start value is fixed by the caller here, while Value reads it when the tween starts.
    return Make(owner, duration,
                [from, to, set] { return [=](float t) { set(Lerp(from, to, t)); }; });
}

TweenHandle Value(Node& owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration) {
    return Make(owner, duration, [get, set, to] {
        float from = get();
        return std::function<void(float)>([=](float t) { set(Lerp(from, to, t)); });
    });
}

// Like the builders after it, reads the start point in begin(), so a delayed move leaves from
// wherever the node is by then.
TweenHandle Move(Node& n, Vec2 to, float duration) {
    Node* p = &n;
    return Make(n, duration, [p, to] {
        Vec2 from = p->Position();
        return std::function<void(float)>(
            [=](float t) { p->SetPosition(Vec2::Lerp(from, to, t)); });
    });
}

TweenHandle MoveLocal(Node& n, Vec2 to, float duration) {
    Node* p = &n;
    return Make(n, duration, [p, to] {
        Vec2 from = p->LocalPosition();
        return std::function<void(float)>(
            [=](float t) { p->SetLocalPosition(Vec2::Lerp(from, to, t)); });
    });
}

TweenHandle MoveAnchored(Node& n, Vec2 to, float duration) {
    Node* p = &n;
    return Make(n, duration, [p, to] {
        Vec2 from = p->AnchoredPosition();
        return std::function<void(float)>(
            [=](float t) { p->SetAnchoredPosition(Vec2::Lerp(from, to, t)); });
    });
}

TweenHandle SizeTo(Node& n, Vec2 to, float duration) {
    Node* p = &n;
    return Make(n, duration, [p, to] {
        Vec2 from = p->SizeDelta();
        return std::function<void(float)>(
            [=](float t) { p->SetSizeDelta(Vec2::Lerp(from, to, t)); });
    });
}

TweenHandle ScaleTo(Node& n, Vec2 to, float duration) {
    Node* p = &n;
    return Make(n, duration, [p, to] {
        Vec2 from = p->LocalScale();
        return std::function<void(float)>(
            [=](float t) { p->SetLocalScale(Vec2::Lerp(from, to, t)); });
    });
}

TweenHandle ScaleTo(Node& n, float s, float duration) {
    return ScaleTo(n, Vec2{s, s}, duration);
}

TweenHandle RotateTo(Node& n, float to, float duration) {
    Node* p = &n;
    return Make(n, duration, [p, to] {
        float from = p->LocalRotation();
        // Interpolates the plain number and does not take the shorter way round: from 350 to 10 it
        // passes through 180.
        return std::function<void(float)>([=](float t) { p->SetLocalRotation(Lerp(from, to, t)); });
    });
}

TweenHandle ColorTo(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return Make(g.node(), duration, [p, to] {
        Color from = p->color;
        // Writes the whole colour, alpha included. If AlphaTo runs on the same graphic, the tween
        // later in the list decides the alpha.
        return std::function<void(float)>([=](float t) { p->color = Color::Lerp(from, to, t); });
    });
}

TweenHandle AlphaTo(Graphic& g, float a, float duration) {
    Graphic* p = &g;
    return Make(g.node(), duration, [p, a] {
        float from = p->color.a;
        return std::function<void(float)>([=](float t) { p->color.a = Lerp(from, a, t); });
    });
}

TweenHandle FadeTo(FadeGroup& group, float a, float duration) {
    FadeGroup* p = &group;
    return Make(group.node(), duration, [p, a] {
        float from = p->alpha;
        return std::function<void(float)>([=](float t) { p->alpha = Lerp(from, a, t); });
    });
}

TweenHandle FillTo(Image& image, float fill, float duration) {
    Image* p = &image;
    return Make(image.node(), duration, [p, fill] {
        float from = p->fillAmount;
        return std::function<void(float)>([=](float t) { p->SetFillAmount(Lerp(from, fill, t)); });
    });
}

TweenHandle ShakePosition(Node& n, const ShakeDef& def) {
    Node* p = &n;
    // The capture copies `def`, so the caller's object need not outlive this call although begin()
    // runs later.
    auto h = Make(n, def.duration, [=] {
        Vec2 origin = p->LocalPosition();
        auto pts =
            ShakePoints(def.duration, def.strength, def.vibrato, def.randomness, def.fadeOut);
        // At the end the stored origin is set directly, so no rounding error from the offsets
        // remains.
        return std::function<void(float)>(
            [=](float t) { p->SetLocalPosition(t >= 1 ? origin : origin + SamplePoints(pts, t)); });
    });
    // Linear, so the swings are evenly spaced in time; another ease would bunch them up.
    return h.SetEase(Ease::Linear);
}

TweenHandle ShakeScale(Node& n, const ShakeDef& def) {
    Node* p = &n;
    auto h = Make(n, def.duration, [=] {
        Vec2 origin = p->LocalScale();
        auto pts =
            ShakePoints(def.duration, def.strength, def.vibrato, def.randomness, def.fadeOut);
        return std::function<void(float)>(
            [=](float t) { p->SetLocalScale(t >= 1 ? origin : origin + SamplePoints(pts, t)); });
    });
    return h.SetEase(Ease::Linear);
}

TweenHandle ShakeRotation(Node& n, const ShakeDef& def) {
    Node* p = &n;
    auto h = Make(n, def.duration, [=] {
        float origin = p->LocalRotation();
        // Rotation has a single axis, so only strength.x counts, and only the x part of each
        // sampled offset is used.
        Vec2 strength{def.strength.x, def.strength.x};
        auto pts = ShakePoints(def.duration, strength, def.vibrato, def.randomness, def.fadeOut);
        return std::function<void(float)>([=](float t) {
            p->SetLocalRotation(t >= 1 ? origin : origin + SamplePoints(pts, t).x);
        });
    });
    return h.SetEase(Ease::Linear);
}

TweenHandle Typewriter(Text& text, float duration) {
    Text* p = &text;
    auto h = Make(text.node(), duration, [p] {
        // The length is taken once at the start; text changed later is still revealed at the pace
        // of the old count.
        int total = p->CharacterCount();
        p->visibleCharacters = 0;
        return std::function<void(float)>([=](float t) {
            // Rounds down, so with 9 characters t = 0.5 shows 4. The end stores -1 instead of the
            // count, so the final state does not depend on the length taken at the start.
            p->visibleCharacters = t >= 1 ? -1 : int(std::floor(t * float(total)));
        });
    });
    return h.SetEase(Ease::Linear);
}

// A tween without begin or setter that only waits and then calls `fn`. Zero seconds fires on the
// next Advance, not inside this call. If the owner is destroyed first, or the tween is killed
// without completing, `fn` never runs.
TweenHandle Delay(Node& owner, float seconds, std::function<void()> fn) {
    TweenDef d;
    d.owner = &owner;
    d.duration = seconds;
    d.ease = Ease::Linear;
    d.onComplete = std::move(fn);
    return M().Add(std::move(d));
}

void KillAll(bool complete) {
    M().KillAll(complete);
}
void KillOf(Node& n, bool complete) {
    M().KillOf(n, complete);
}
}  // namespace tw

}  // namespace rt
