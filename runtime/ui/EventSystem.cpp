/*
 * Turns raw pointer events into press, click and drag calls on components. Route converts
 * positions to canvas units and takes a track per pointer id through Down, Move and Up. Down picks
 * the takers from one hit test, and the later phases keep calling those same components wherever
 * the pointer goes, until a drag cancels the press, Forget drops them or Up clears them.
 */
#include "runtime/ui/EventSystem.h"

#include <algorithm>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Graphic.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Mask.h"

namespace rt {

namespace {
void CollectCanvases(Node& n, std::vector<Node*>& out) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    if (n.IsCanvasRoot()) {
        out.push_back(&n);
        return;
    }
    for (auto& c : n.Children()) CollectCanvases(*c, out);
}

int SortOrderOf(const Node& n) {
    auto* c = n.Get<Canvas>();
    return c ? c->sortOrder : 0;
}

// Climbs from n and gives the first active, enabled handler that want accepts; a disabled one is
// passed over, so an ancestor can take the event.
template <class Want>
Component* HandlerUp(Node* n, Want want) {
    for (; n; n = n->Parent())
        for (auto& c : n->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->ActiveAndEnabled() && want(*h)) return c.get();
        }
    return nullptr;
}

PointerHandler* AsHandler(Component* c) {
    return dynamic_cast<PointerHandler*>(c);
}

// Overwrites best with each hit in tree order, so the last one stands, across canvases too.
// Without a mask, a child that sticks out of its parent's rectangle is still reachable.
void HitWalk(Node& n, Vec2 p, Node*& best) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    if (auto* g = n.Get<FadeGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return;
    bool inside = n.IsUI() && n.ContainsPoint(p);
    bool masked = n.Get<Mask>() != nullptr;
    if (masked && !inside) return;  // nothing under a mask is reachable outside it
    for (auto& c : n.Components()) {
        auto* gr = dynamic_cast<Graphic*>(c.get());
        if (gr && gr->raycastTarget && gr->Enabled() && inside) {
            best = &n;
            break;
        }
    }
    for (auto& ch : n.Children()) HitWalk(*ch, p, best);
}
}  // namespace

void EventSystem::ForEachCanvas(Engine& e, const std::function<void(Node&)>& fn) {
    // Runs every frame (drawing, hit tests): the lists are kept, one per level of nesting.
    static std::vector<std::vector<Node*>> lists;
    static size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    std::vector<Node*>& canvases = lists[depth];
    canvases.clear();
    CollectCanvases(e.SceneRoot(), canvases);
    CollectCanvases(e.PersistentRoot(), canvases);
    // A stable insertion sort by sort order: a handful of canvases, and no temporary buffer.
    for (size_t i = 1; i < canvases.size(); ++i) {
        Node* c = canvases[i];
        const int order = SortOrderOf(*c);
        size_t j = i;
        // Strictly greater keeps tree order among equals: orders 0, 5, 0 become 0, 0, 5 with the
        // zeros as they came.
        for (; j > 0 && SortOrderOf(*canvases[j - 1]) > order; --j) canvases[j] = canvases[j - 1];
        canvases[j] = c;
    }
    ++depth;
    // Indexes lists afresh on each pass: a nested call from fn may resize lists and leave the
    // canvases reference dangling. The raised depth keeps that call off this level's entries.
    for (size_t i = 0; i < lists[depth - 1].size(); ++i) fn(*lists[depth - 1][i]);
    --depth;
}

Node* EventSystem::HitTest(Vec2 canvas) const {
    Node* best = nullptr;
    ForEachCanvas(engine_, [&](Node& root) { HitWalk(root, canvas, best); });
    return best;
}

EventSystem::Track* EventSystem::TrackOf(int id) {
    for (auto& t : tracks_)
        if (t.id == id) return &t;
    return nullptr;
}

void EventSystem::Route(const std::vector<PointerRawEvent>& events) {
    for (auto& ev : events) {
        Vec2 pos = engine_.PixelToCanvas(ev.pixel);
        Track* t = TrackOf(ev.id);
        if (ev.phase == PointerPhase::Down) {
            if (t) Up(*t, pos);  // a lost release: finish the old gesture first
            tracks_.push_back(Track{ev.id});
            Down(tracks_.back(), pos);
        } else if (t && ev.phase == PointerPhase::Move) {
            Move(*t, pos);
        } else if (t && ev.phase == PointerPhase::Up) {
            Up(*t, pos);
            int id = ev.id;
            tracks_.erase(std::remove_if(tracks_.begin(), tracks_.end(),
                                         [id](auto& x) { return x.id == id; }),
                          tracks_.end());
        }
    }
}

void EventSystem::Down(Track& t, Vec2 pos) {
    t.pressPos = t.lastPos = pos;
    Node* hit = HitTest(pos);
    t.pressNode = hit;
    if (!hit) return;
    // The three takers may differ: for a button in a scrolling list, the button can take press and
    // click while the list takes the drag.
    t.press = HandlerUp(hit, [](PointerHandler& h) { return h.WantsPress() || h.WantsClick(); });
    t.click = HandlerUp(hit, [](PointerHandler& h) { return h.WantsClick(); });
    t.drag = HandlerUp(hit, [](PointerHandler& h) { return h.WantsDrag(); });
    PointerEvent e{t.id, pos, {}, pos, hit};
    // A press a widget takes is not the game's tap, even when it is released this frame.
    if (t.press) engine_.GetInput().Consume(t.id);
    if (t.press) AsHandler(t.press)->OnPointerDown(e);
}

void EventSystem::Move(Track& t, Vec2 pos) {
    PointerEvent e{t.id, pos, pos - t.lastPos, t.pressPos, t.pressNode};
    t.lastPos = pos;
    // Measured from the press point, not the last position, so slow movement adds up: with a
    // threshold of 10, straight steps of 4 start the drag on the third.
    if (!t.dragging && t.drag && Vec2::Distance(pos, t.pressPos) >= dragThreshold) {
        t.dragging = true;
        // A drag cancels the press of a button inside a scrolling list.
        if (t.press && t.press != t.drag) {
            AsHandler(t.press)->OnPointerUp(e);
            t.press = nullptr;
            t.click = nullptr;
        }
        AsHandler(t.drag)->OnBeginDrag(e);
    }
    if (t.dragging && t.drag) AsHandler(t.drag)->OnDrag(e);
}

void EventSystem::Up(Track& t, Vec2 pos) {
    PointerEvent e{t.id, pos, pos - t.lastPos, t.pressPos, t.pressNode};
    // A release away from the last known position may itself start a drag and so rule out the
    // click. e is built before this because Move overwrites lastPos, which would make its delta
    // zero.
    if (pos != t.lastPos && !t.dragging) Move(t, pos);
    if (t.dragging && t.drag) AsHandler(t.drag)->OnEndDrag(e);
    if (t.press) AsHandler(t.press)->OnPointerUp(e);
    if (!t.dragging && t.click) {
        // Tested again at the release point: the click counts only if the topmost hit there is the
        // click taker's node or lies under it.
        Node* hit = HitTest(pos);
        Node* target = &t.click->node();
        if (hit && (hit == target || hit->IsDescendantOf(*target)))
            AsHandler(t.click)->OnPointerClick(e);
    }
    t.press = t.click = t.drag = nullptr;
}

// Tracks hold plain pointers, so a component must be forgotten before it is destroyed; the gesture
// goes on for the takers left.
void EventSystem::Forget(const Component& c) {
    for (auto& t : tracks_) {
        if (t.press == &c) t.press = nullptr;
        if (t.click == &c) t.click = nullptr;
        if (t.drag == &c) t.drag = nullptr;
        if (t.pressNode == &c.node()) t.pressNode = nullptr;
    }
}

void EventSystem::CancelAll() {
    // Handlers get no OnPointerUp or OnEndDrag from this.
    tracks_.clear();
}

}  // namespace rt
