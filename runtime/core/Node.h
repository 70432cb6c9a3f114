#pragma once
// A named node of the scene tree: active flag, parent and children, a 2D transform and,
// for user-interface nodes, a rect laid out against the parent's rect.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

class Component;
class Engine;

// Layout of a user-interface node against its parent's rect (canvas units, y up).
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

class Node {
  public:
    explicit Node(std::string name, bool isUI = false);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- hierarchy ---------------------------------------------------------------------
    Node* Parent() const { return parent_; }
    Node& AddChild(std::string name);    // a world node
    Node& AddUIChild(std::string name);  // a node with a rect
    // Moves this node under newParent (ownership moves too). keepWorld keeps the world pose.
    void SetParent(Node& newParent, bool keepWorld = true);
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Depth-first search among descendants (active or not, not destroyed); first match.
    Node* Find(std::string_view name) const;
    // Path of child names separated by '/', relative to this node ("CTNMenu/BTNPlay").
    Node* FindPath(std::string_view path) const;
    bool IsDescendantOf(const Node& other) const;
    Node* Root();
    // "Scene/A/B": names from the root, for logs and the driver's tree dump.
    std::string Path() const;

    // --- activity ----------------------------------------------------------------------
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Deferred destruction: the node leaves the tree at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // --- transform -----------------------------------------------------------------------
    // For world nodes localPosition is in world units; for UI nodes it is derived from the
    // rect layout and SetLocalPosition moves the anchored position accordingly.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    float LocalRotation() const { return rotation_; }
    void SetLocalRotation(float degrees) { rotation_ = degrees; }
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 s) { scale_ = s; }
    void SetLocalScale(float s) { scale_ = {s, s}; }
    Vec2 Position() const;  // world (or canvas, for UI nodes) position of the pivot
    void SetPosition(Vec2 p);
    float Rotation() const;  // accumulated rotation in degrees
    void SetRotation(float degrees);
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

    // --- rect (UI nodes) ---------------------------------------------------------------------
    bool IsUI() const { return isUI_; }
    RectLayout& Layout() { return layout_; }
    const RectLayout& Layout() const { return layout_; }
    Vec2 AnchoredPosition() const { return layout_.anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { layout_.anchoredPosition = p; }
    Vec2 SizeDelta() const { return layout_.sizeDelta; }
    void SetSizeDelta(Vec2 s) { layout_.sizeDelta = s; }
    // Resolved size in canvas units (anchors stretched against the parent, plus sizeDelta).
    Vec2 Size() const;
    // Sets the resolved size by adjusting sizeDelta.
    void SetSize(Vec2 size);
    // Rect in the node's own space: lower-left at -pivot * size.
    Rect LocalRect() const;
    // Convenience: anchors and pivot at one point of the parent, with position and size.
    void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    // Stretch over the whole parent rect with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Marks this node as the root of a canvas (sized to the screen in canvas units).
    void SetCanvasRoot(bool v) { canvasRoot_ = v; }
    bool IsCanvasRoot() const { return canvasRoot_; }
    const Node* CanvasRoot() const;
    // World-space corners of the rect (lower-left, lower-right, upper-right, upper-left).
    void WorldCorners(Vec2 out[4]) const;
    // True when a point in the node's space (world or canvas units) falls inside the rect.
    bool ContainsPoint(Vec2 p) const;

    // --- components ----------------------------------------------------------------------
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !active_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_)
            if (!ch->destroyed_) ch->GetInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Bookkeeping for subsystems that hold non-owning links to nodes (tweens, bodies).
    int& LinkCount() { return links_; }

  private:
    friend class Engine;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    void MarkDestroyed();
    void DestroyNow();  // engine only, at the end of the frame

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool isUI_ = false;
    bool canvasRoot_ = false;
    Vec2 position_{};  // world nodes only
    float rotation_ = 0;
    Vec2 scale_{1, 1};
    RectLayout layout_;
    int links_ = 0;
};

}  // namespace rt
