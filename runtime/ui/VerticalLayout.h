#pragma once
// Stacks the active children from the top, in sibling order. Each child keeps its own
// height, or takes its Text's preferred height when heightFromText is set; with
// controlChildWidth children are stretched to the inner width. With fitHeight the node
// resizes itself to its content, so it can be the content of a ScrollView.
#include <string>
#include <vector>

#include "runtime/ui/LayoutGroup.h"

namespace rt {

class Text;

class VerticalLayout : public LayoutGroup {
  public:
    float spacing = 0;
    bool controlChildWidth = true;
    bool heightFromText = false;
    bool fitHeight = false;

    // Height of the children with spacing and padding, as of the last rebuild.
    float ContentHeight() const { return contentHeight_; }

  protected:
    void Arrange() override;

  private:
    // Text measuring is costly; a child's height is measured again only when its text,
    // width or font size changes.
    struct Measured {
        const Text* text = nullptr;
        std::string content;
        float width = -1, fontSize = -1, height = 0;
    };
    float TextHeight(size_t index, const Text& t, float width);
    std::vector<Node*> children_;
    std::vector<Measured> measured_;
    float contentHeight_ = 0;
};

}  // namespace rt
