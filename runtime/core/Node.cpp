/*
 * Keeps a tree in which parents own their children and components, and derives activity, position
 * and size by walking it. Changes of activity go through PropagateActive, which wakes, enables or
 * disables the components below. Destruction has two stages: Destroy disables and marks the
 * subtree at once and queues it with the engine, while DestroyNow runs the final callbacks.
 * Transforms and layout aren't cached, so a change to a parent shows in the next query of a
 * descendant.
 */
#include "runtime/core/Node.h"

#include <algorithm>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"

namespace rt {

Node::Node(std::string name, bool isUI) : name_(std::move(name)), isUI_(isUI) {}

Node::~Node() = default;

// The child is allocated on its own, so the returned reference stays valid when the list of
// children grows or is reordered.
Node& Node::AddChild(std::string name) {
    children_.push_back(std::make_unique<Node>(std::move(name), false));
    children_.back()->parent_ = this;
    return *children_.back();
}

Node& Node::AddUIChild(std::string name) {
    children_.push_back(std::make_unique<Node>(std::move(name), true));
    children_.back()->parent_ = this;
    return *children_.back();
}

void Node::SetParent(Node& newParent, bool keepWorld) {
    // Moving a node below itself would cut a cycle off from the tree, so such requests are
    // ignored.
    if (&newParent == parent_ || &newParent == this || newParent.IsDescendantOf(*this)) return;
    if (!parent_) return;  // roots are owned by the engine
    // Activity and world placement must be read before the move, while the old ancestors still
    // apply.
    bool wasActive = ActiveInHierarchy();
    Vec2 worldPos = Position();
    float worldRot = Rotation();
    Vec2 worldScale = WorldMatrix().LossyScale();

    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; otherwise erasing the entry would delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = newParent.WorldMatrix().LossyScale();
        if (newParent.IsCanvasRoot()) ps = {1, 1};
        // Divides out the new parent's scale: a world scale of 2 under a parent scaled by 4 needs
        // a local 0.5. On an axis where the parent's scale is almost zero, the world value is
        // stored undivided.
        scale_ = {ps.x > 1e-9f ? worldScale.x / ps.x : worldScale.x,
                  ps.y > 1e-9f ? worldScale.y / ps.y : worldScale.y};
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

// Counts siblings marked as destroyed while they are still in the list. A root gives 0.
int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = SiblingIndex();
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    std::unique_ptr<Node> self = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(self));
}

// Searches a child's whole subtree before its next sibling, so a deep match can win over a
// shallower one further on. Inactive nodes are found, but this node itself isn't tested.
Node* Node::Find(std::string_view name) const {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (Node* n = c->Find(name)) return n;
    }
    return nullptr;
}

// Takes the first child that matches at each level and doesn't go back to try a namesake.
// "Panel/Title" looks for Panel here, then Title inside it. An empty path returns this node.
Node* Node::FindPath(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

bool Node::IsDescendantOf(const Node& other) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active == active_) return;
    bool was = ActiveInHierarchy();
    active_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive ancestor only the flag changes, and the callbacks wait until that ancestor
    // is activated.
    if (was != now) PropagateActive(now);
}

void Node::PropagateActive(bool nowActive) {
    Engine* e = Engine::Current();
    bool defer = e && e->IsBuildingScene();
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (defer) {
                // While a scene is being built, waking is left to the engine's queue rather than
                // done on a partly built tree.
                e->QueueAwake(*c);
                continue;
            }
            if (!c->awoken_) {
                // Set before the call, so that a nested activation from inside Awake can't wake
                // the component twice.
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have switched this node off, so activity is checked again before OnEnable.
            if (c->enabled_ && !c->enabledCalled_ && ActiveInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* ch = children_[i].get();
        // A child that is switched off itself was inactive before and stays so, hence its subtree
        // is skipped.
        if (ch->active_ && !ch->destroyed_) ch->PropagateActive(nowActive);
    }
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before Awake can run, so the callback can already reach its node.
    raw->node_ = this;
    components_.push_back(std::move(c));
    if (!ActiveInHierarchy()) return;  // woken when the node becomes active
    Engine* e = Engine::Current();
    if (e && e->IsBuildingScene()) {
        e->QueueAwake(*raw);
        return;
    }
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->enabledCalled_ && ActiveInHierarchy() && !raw->destroyed_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
}

void Node::Destroy() {
    if (destroyed_) return;  // already gone with an ancestor
    Engine* e = Engine::Current();
    bool wasActive = ActiveInHierarchy();
    // Must come before the marking, because PropagateActive skips destroyed children and their
    // OnDisable would be delayed until DestroyNow.
    if (wasActive) PropagateActive(false);
    MarkDestroyed();
    if (e) e->QueueDestroy(*this);
}

void Node::MarkDestroyed() {
    destroyed_ = true;
    // Marking the whole subtree hides it from searches at once, and makes a later Destroy on a
    // descendant do nothing.
    for (auto& c : children_) c->MarkDestroyed();
}

void Node::DestroyNow() {
    Engine* e = Engine::Current();
    // Children go first, so a component's OnDestroy runs after those of the nodes below it.
    for (auto& ch : children_) ch->DestroyNow();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // A component that was never woken gets no OnDestroy, but the engine is still notified
        // about it.
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        if (e) e->NotifyComponentDestroyed(*c);
    }
    destroyed_ = true;
    if (e && links_ > 0) e->NotifyNodeDestroyed(*this);
}

// --- transform ---------------------------------------------------------------------------

Vec2 Node::LocalPosition() const {
    if (!isUI_) return position_;
    if (canvasRoot_) return {0, 0};
    Vec2 parentSize{0, 0}, parentMin{0, 0};
    if (parent_ && parent_->isUI_) {
        parentSize = parent_->Size();
        // Local coordinates start at the parent's pivot, so its lower-left corner lies at minus
        // pivot times size; a canvas root has its origin in that corner.
        parentMin = parent_->canvasRoot_ ? Vec2{0, 0} : -(parent_->layout_.pivot * parentSize);
    }
    Vec2 refMin = parentMin + layout_.anchorMin * parentSize;
    Vec2 refMax = parentMin + layout_.anchorMax * parentSize;
    // The pivot picks a point between the two anchors. In a 200 by 100 parent with a centred
    // pivot, both anchors at (1, 1) give (100, 50), and an anchoredPosition of (-10, -10) puts the
    // node at (90, 40).
    return refMin + (refMax - refMin) * layout_.pivot + layout_.anchoredPosition;
}

void Node::SetLocalPosition(Vec2 p) {
    if (!isUI_) {
        position_ = p;
        return;
    }
    // Shifts by the difference, so the anchors are kept and only the offset from them changes.
    layout_.anchoredPosition += p - LocalPosition();
}

Affine Node::LocalMatrix() const {
    if (canvasRoot_) return {};
    return Affine::TRS(LocalPosition(), rotation_, scale_);
}

Affine Node::WorldMatrix() const {
    // A canvas root begins a coordinate space of its own, so the transforms of its ancestors are
    // ignored.
    if (canvasRoot_ || !parent_) return LocalMatrix();
    return parent_->WorldMatrix() * LocalMatrix();
}

Vec2 Node::Position() const {
    if (!parent_) return LocalPosition();
    return parent_->WorldMatrix().Apply(LocalPosition());
}

void Node::SetPosition(Vec2 p) {
    if (!parent_ || canvasRoot_) {
        SetLocalPosition(p);
        return;
    }
    // If the parent's matrix can't be inverted, Inverse gives the identity and p is used as the
    // local position.
    SetLocalPosition(parent_->WorldMatrix().Inverse().Apply(p));
}

float Node::Rotation() const {
    float r = 0;
    // Angles are summed without wrapping, so 350 and 20 give 370.
    for (const Node* n = this; n && !n->canvasRoot_; n = n->parent_) r += n->rotation_;
    return r;
}

void Node::SetRotation(float degrees) {
    float parentRot = parent_ && !canvasRoot_ ? parent_->Rotation() : 0;
    rotation_ = degrees - parentRot;
}

// --- rect --------------------------------------------------------------------------------

Vec2 Node::Size() const {
    if (canvasRoot_) {
        Engine* e = Engine::Current();
        // Without an engine a fixed canvas size stands in, so layout can still be computed.
        return e ? e->CanvasSize() : Vec2{720, 1280};
    }
    if (!isUI_) return {0, 0};
    Vec2 parentSize = parent_ && parent_->isUI_ ? parent_->Size() : Vec2{0, 0};
    // With equal anchors the size is just sizeDelta. Anchors at 0 and 1 in a parent 400 wide, with
    // a sizeDelta of -40, give 360.
    return (layout_.anchorMax - layout_.anchorMin) * parentSize + layout_.sizeDelta;
}

void Node::SetSize(Vec2 size) {
    // Keeps the anchors, so a stretched node still follows later changes of its parent's size.
    layout_.sizeDelta += size - Size();
}

Rect Node::LocalRect() const {
    Vec2 s = Size();
    Vec2 pv = canvasRoot_ ? Vec2{0, 0} : layout_.pivot;
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

void Node::Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot) {
    // Equal anchors make the size independent of the parent's.
    layout_.anchorMin = layout_.anchorMax = anchor;
    layout_.pivot = pivot;
    layout_.anchoredPosition = anchoredPosition;
    layout_.sizeDelta = size;
}

void Node::Stretch(float left, float bottom, float right, float top) {
    layout_.anchorMin = {0, 0};
    layout_.anchorMax = {1, 1};
    layout_.pivot = {0.5f, 0.5f};
    // The arguments are insets from the parent's edges. With left 10 and right 30 in a parent 400
    // wide, the width is 360 and the centre moves by -10, leaving exactly those margins.
    layout_.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    layout_.sizeDelta = {-(left + right), -(bottom + top)};
}

const Node* Node::CanvasRoot() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->canvasRoot_) return n;
    return nullptr;
}

void Node::WorldCorners(Vec2 out[4]) const {
    Rect r = LocalRect();
    Affine m = WorldMatrix();
    // Corners run from lower-left to lower-right, upper-right and upper-left in the node's own
    // axes, so rotation or mirroring can change where they appear.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x + r.w, r.y});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x, r.y + r.h});
}

bool Node::ContainsPoint(Vec2 p) const {
    // Testing in local space keeps the result exact for rotated nodes, where a world bounding box
    // would be too large.
    Vec2 local = WorldMatrix().Inverse().Apply(p);
    return LocalRect().Contains(local);
}

}  // namespace rt
