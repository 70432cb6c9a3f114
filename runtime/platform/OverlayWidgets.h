#pragma once
// Small builders for the platform panels. Every label is plain text (never parsed for
// tags): titles, messages and ids may come from outside.
#include <string>

#include "runtime/core/Math.h"
#include "runtime/ui/Text.h"

namespace rt {

class Node;
class Image;
class Button;

namespace overlay {

// A full-screen colour that catches every pointer below the panel.
Image& AddBackdrop(Node& parent, const std::string& name, Color color);
Image& AddBox(Node& parent, const std::string& name, Color color);
Text& AddLabel(Node& parent, const std::string& name, const std::string& text, float size,
               Color color, TextAnchor anchor = TextAnchor::MiddleCenter);
// A coloured button whose Text child shows the label (shrunk to fit when long).
Button& AddButton(Node& parent, const std::string& name, const std::string& label, Color fill,
                  Color textColor, float fontSize = 34);

}  // namespace overlay
}  // namespace rt
