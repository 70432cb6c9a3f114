/*
 * Compares the boxes of every pair of registered areas and turns the difference from the previous
 * test into exit and enter callbacks. The contact list is the shared state: Update brings it up to
 * date before any callback runs, and Remove takes an area's contacts out at once instead of
 * waiting for the next test. Callbacks can call back into Add and Remove, so events are delivered
 * from local copies and a contact is looked up again before each enter.
 */
#include "runtime/ui/UITriggerSystem.h"

#include <algorithm>
#include <memory>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/UITriggerArea.h"

namespace rt {

namespace {
// Areas of a scene being torn down are told nothing: their scene is gone.
bool Live(UITriggerArea& a) {
    Engine* e = Engine::Current();
    if (!e) return false;
    Node* root = a.node().Root();
    return root == &e->SceneRoot() || root == &e->PersistentRoot();
}
}  // namespace

UITriggerSystem* UITriggerSystem::Find(Engine& e) {
    return e.GetSystem<UITriggerSystem>();
}

UITriggerSystem& UITriggerSystem::Of(Engine& e) {
    if (auto* s = Find(e)) return *s;
    return static_cast<UITriggerSystem&>(e.AddSystem(std::make_unique<UITriggerSystem>()));
}

void UITriggerSystem::Add(UITriggerArea& a) {
    if (std::find(areas_.begin(), areas_.end(), &a) == areas_.end()) areas_.push_back(&a);
}

// Matches the pair in either order, because the order follows the position in areas_, which
// changes when an area is disabled and enabled again. The pointer leads into contacts_ and holds
// only until that list changes.
UITriggerSystem::Contact* UITriggerSystem::FindContact(const UITriggerArea* a,
                                                       const UITriggerArea* b) {
    for (auto& c : contacts_)
        if ((c.a == a && c.b == b) || (c.a == b && c.b == a)) return &c;
    return nullptr;
}

bool UITriggerSystem::Touching(const UITriggerArea& a, const UITriggerArea& b) const {
    return const_cast<UITriggerSystem*>(this)->FindContact(&a, &b) != nullptr;
}

void UITriggerSystem::DeliverExit(const Contact& c) {
    // Only the sides that heard of the overlap hear of its end.
    if (c.toldA && c.a->onExit && Live(*c.a)) c.a->onExit(*c.b);
    if (c.toldB && c.b->onExit && Live(*c.b)) c.b->onExit(*c.a);
}

void UITriggerSystem::Remove(UITriggerArea& a) {
    areas_.erase(std::remove(areas_.begin(), areas_.end(), &a), areas_.end());
    // Take the contacts out first: the callbacks may add or remove areas.
    std::vector<Contact> gone;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->a == &a || it->b == &a) {
            gone.push_back(*it);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& c : gone) DeliverExit(c);
}

void UITriggerSystem::Update() {
    size_t n = areas_.size();
    boxes_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 lo, hi;
        areas_[i]->Bounds(lo, hi);
        boxes_[i] = {lo.x, lo.y, hi.x, hi.y};
    }
    current_.clear();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const Box &p = boxes_[i], &q = boxes_[j];
            // The comparisons are strict, so boxes that only share an edge do not overlap: for 0
            // to 10 and 10 to 20 the test 10 < 10 fails.
            if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1 &&
                areas_[i]->Meets(*areas_[j]))
                current_.push_back({areas_[i], areas_[j]});
        }
    auto inCurrent = [this](const Contact& c) {
        for (auto& k : current_)
            if ((k.a == c.a && k.b == c.b) || (k.a == c.b && k.b == c.a)) return true;
        return false;
    };
    exited_.clear();
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (!inCurrent(*it)) {
            exited_.push_back(*it);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    entered_.clear();
    for (auto& k : current_)
        if (!FindContact(k.a, k.b)) {
            contacts_.push_back(k);
            entered_.push_back(k);
        }
    // Deliver after the test, ends first. A callback may disable areas: every step checks
    // that its contact still stands.
    std::vector<Contact> exits, enters;
    exits.swap(exited_);
    enters.swap(entered_);
    for (auto& c : exits) DeliverExit(c);
    for (auto& k : enters) {
        if (Contact* c = FindContact(k.a, k.b); c && !c->toldA) {
            // Marked before the call: if the callback disables an area, Remove copies the contact
            // with this flag set and the matching exit is delivered.
            c->toldA = true;
            if (k.a->onEnter) k.a->onEnter(*k.b);
        }
        // Looked up afresh, since the first callback may have erased the contact or moved the
        // list's storage. If the contact is gone, b hears neither the enter nor the exit.
        if (Contact* c = FindContact(k.a, k.b); c && !c->toldB) {
            c->toldB = true;
            if (k.b->onEnter) k.b->onEnter(*k.a);
        }
    }
    exits.clear();
    enters.clear();
    // Hands the emptied vectors back, so that their capacity serves the next test.
    exited_.swap(exits);
    entered_.swap(enters);
}

}  // namespace rt
