#pragma once
// Small builders for the platform panels. Every label is plain text (never parsed for
// tags): titles, messages and ids may come from outside.
#include <functional>
#include <string>

#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"
#include "runtime/ui/Text.h"

namespace rt {

class Node;
class Image;
class Button;

namespace overlay {

// The colours and corners of the platform's panels (alerts first of all), so that they wear
// the app's own look; the runtime's plain defaults until the app sets its own.
struct PanelLook {
    Color backdrop{0, 0, 0, 0.6f};
    Color panel = Color::Hex(0xF7F7FA);
    Color title = Color::Hex(0x1C1C24);
    Color message = Color::Hex(0x3A3A48);
    Color primary = Color::Hex(0x2F6FED);
    Color secondary = Color::Hex(0x6B7488);
    Color buttonText = Color::White();
    float radius = 0;  // corner radius in canvas units; 0: square corners
    // A white rounded rectangle of that pixel size and radius, to be tinted.
    std::function<Sprite(int width, int height, int radius)> rounded;
};
void SetLook(PanelLook look);
const PanelLook& Look();
// Gives the image the look's rounded corners at its node's size (nothing with square corners).
void RoundCorners(Image& image);

// A full-screen colour that catches every pointer below the panel.
Image& AddBackdrop(Node& parent, const std::string& name, Color color);
Image& AddBox(Node& parent, const std::string& name, Color color);
Text& AddLabel(Node& parent, const std::string& name, const std::string& text, float size,
               Color color, TextAnchor anchor = TextAnchor::MiddleCenter);
// A coloured button whose Text child shows the label (shrunk to fit when long).
Button& AddButton(Node& parent, const std::string& name, const std::string& label, Color fill,
                  Color textColor, float fontSize = 34);

// The term in the current language when the loaded tables have it, else the fallback: the
// desktop stand-ins speak the app's language once it has loaded its tables.
std::string TermOr(const std::string& key, const std::string& fallback);
}  // namespace overlay
}  // namespace rt
