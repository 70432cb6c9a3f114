#pragma once
// A drop-down list: a caption (text, and an icon when the items have one) shows the chosen
// item; a click opens a list of the items over everything else in the canvas (a scrolling
// list when there are more than maxVisibleItems). Picking an item closes the list and sets
// the value; a tap outside closes it without a change. MakeDropdown builds the usual look.
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

namespace rt {

class Node;
class Text;
class Image;

struct DropdownItem {
    std::string text;
    Sprite icon;  // optional
};

class Dropdown : public Component {
  public:
    std::vector<DropdownItem> items;
    Text* captionText = nullptr;
    Image* captionImage = nullptr;
    // Runs with the new index when the value changes (a pick of the current item is not a
    // change).
    std::function<void(int)> onValueChanged;

    // The list's look.
    float itemHeight = 64;
    int maxVisibleItems = 6;
    float fontSize = 30;
    Color listColor{0.1f, 0.11f, 0.16f, 1};
    Color itemColor{0.2f, 0.21f, 0.3f, 1};
    Color selectedColor{0.95f, 0.45f, 0.6f, 1};
    Color textColor = Color::White();

    int Value() const { return value_; }
    void SetValue(int index);  // clamped to the items; runs onValueChanged on a change
    void SetValueWithoutNotify(int index);
    void AddItem(std::string text, Sprite icon = {});
    void ClearItems();
    // Shows the chosen item in the caption (after changing the items).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_ != nullptr; }
    Node* List() const { return list_; }

    void Awake() override;
    void OnDisable() override { Hide(); }

  private:
    void Pick(int index);
    Node* list_ = nullptr;
    Node* blocker_ = nullptr;
    int value_ = 0;
};

// A drop-down of the given size under parent: background, caption, arrow, and an icon slot
// when withIcons. Place it with dropdown.node().Place(...).
Dropdown& MakeDropdown(Node& parent, const std::string& name, Vec2 size, bool withIcons = false);

}  // namespace rt
