#pragma once
// A clickable widget. Its target graphic (the node's own Graphic by default) is tinted
// while pressed and when not interactable.
#include <functional>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/input/PointerHandler.h"

namespace rt {

class Graphic;

class Button : public Component, public PointerHandler {
  public:
    Button() = default;
    explicit Button(std::function<void()> onClick) { AddListener(std::move(onClick)); }

    bool interactable = true;
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};
    Graphic* targetGraphic = nullptr;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Interactable, and no enclosing fade group forbids it.
    bool IsInteractable() const;
    // Runs the listeners as a click would (the driver's "press").
    void Click();
    bool IsPressed() const { return pressed_; }
    // Tint to multiply the target graphic by this frame.
    Color CurrentTint() const;

    bool WantsClick() const override { return true; }
    bool WantsPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override { pressed_ = false; }
    void Awake() override;

  private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace rt
