/*
 * Turns queued pointer and key events into state that holds for one frame. The frame start drops
 * finished pointers, clears the per-frame flags, applies the queue in order and hands the same
 * events back for routing. Queries then read that state until the next frame start.
 */
#include "runtime/input/Input.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "runtime/core/Engine.h"

namespace rt {

PointerState& Input::StateOf(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back(PointerState{id});
    return pointers_.back();
}

std::vector<PointerRawEvent> Input::BeginFrame() {
    // Pointers released last frame are forgotten; flags are per frame.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const PointerState& p) { return p.up && !p.held; }),
                    pointers_.end());
    // A pointer pressed and released within one frame ends with down and up both set and held
    // false, so quick taps are still seen.
    for (auto& p : pointers_) p.down = p.up = false;
    Engine* e = Engine::Current();
    std::vector<PointerRawEvent> events;
    events.swap(queue_);
    for (auto& ev : events) {
        PointerState& s = StateOf(ev.id);
        s.pixel = ev.pixel;
        s.canvas = e ? e->PixelToCanvas(ev.pixel) : ev.pixel;
        if (ev.phase == PointerPhase::Down) {
            s.down = s.held = true;
            s.consumed = false;
            // The primary changes only when no other pointer holds that role: with finger 1 held,
            // pressing finger 2 leaves finger 1 primary.
            if (primaryId_ < 0 || std::none_of(pointers_.begin(), pointers_.end(), [&](auto& q) {
                    return q.id == primaryId_ && q.held && q.id != ev.id;
                }))
                primaryId_ = ev.id;
        } else if (ev.phase == PointerPhase::Up) {
            s.held = false;
            s.up = true;
        }
    }
    // Keys live for one frame: the queued ones replace the last set, which is then cleared.
    keys_.swap(keysQueued_);
    keysQueued_.clear();
    return events;
}

const PointerState& Input::Primary() const {
    // Static, so the returned reference stays valid when there are no pointers; its flags are all
    // false.
    static const PointerState none;
    for (auto& p : pointers_)
        if (p.id == primaryId_) return p;
    return pointers_.empty() ? none : pointers_.front();
}

int Input::HeldCount() const {
    return int(std::count_if(pointers_.begin(), pointers_.end(), [](auto& p) { return p.held; }));
}

// The mark stays until this pointer's next Down event clears it.
void Input::Consume(int id) {
    for (auto& p : pointers_)
        if (p.id == id) p.consumed = true;
}

bool Input::BackPressed() const {
    return KeyDown(SDLK_ESCAPE) || KeyDown(SDLK_AC_BACK);
}

bool Input::KeyDown(int key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

}  // namespace rt
