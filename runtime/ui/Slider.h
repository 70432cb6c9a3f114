#pragma once
// A horizontal value picker: a track (this node), a fill image and a handle. A tap or a
// drag on the track sets the value from the pointer's position, left (minValue) to right
// (maxValue). MakeSlider builds the usual look.
#include <functional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/input/PointerHandler.h"

namespace rt {

class Node;
class Image;

class Slider : public Component, public PointerHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Image* fillImage = nullptr;  // its fill amount follows the value (set to a horizontal fill)
    Node* handle = nullptr;      // anchored at the value's point along the handle area
    Node* handleArea = nullptr;  // where the handle travels; the slider's node when null
    std::function<void(float)> onValueChanged;

    float Value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); runs onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // Redraws fill and handle (after changing minValue, maxValue or the parts).
    void Refresh();

    bool WantsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void Awake() override { Refresh(); }

  private:
    float Constrain(float v) const;
    void SetFromPointer(Vec2 canvas);
    float value_ = 0;
};

// A slider of the given size under parent: a dark track, a coloured fill and a round-ish
// handle. Place it with slider.node().Place(...).
Slider& MakeSlider(Node& parent, const std::string& name, Vec2 size,
                   Color fill = {0.3f, 0.75f, 1, 1});

}  // namespace rt
