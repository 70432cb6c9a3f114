#pragma once
// Small builders shared by the app's scene layouts: rounded panels, labels, buttons, modal
// blockers and pictures from the content root. Anchors and positions follow Node::Place: the
// anchor is a point of the parent's rect (0..1), pos the offset of the node's centre from it.
#include <functional>
#include <span>
#include <string>

#include "app/ui/AppLook.h"
#include "runtime/render/Texture.h"
#include "runtime/ui/Text.h"

namespace rt {
class Node;
class Image;
}  // namespace rt

// The widgets are described with designated initialisers, every field but the name optional:
// UILabel(card, {.name = "TxtName", .text = name, .pos = {0, -90}, .size = {200, 40}}).
// Anchors and positions follow Node::Place.

// A label; it shrinks to fit (best fit) so that long translations never leave their box. With
// `term` it shows that term key in the current language, refreshed whenever it is shown.
struct LabelDef {
    std::string name;
    std::string text;
    std::string term;
    rt::Vec2 anchor{0.5f, 0.5f};
    rt::Vec2 pos;
    rt::Vec2 size;
    float fontSize = look::kBodySize;
    rt::TextAnchor align = rt::TextAnchor::MiddleCenter;
    rt::Color color = look::kText;
};
// A rounded button with a centred label child named "Text" (the label, or the term key in the
// current language).
struct ButtonDef {
    std::string name;
    std::string label;
    std::string term;
    rt::Vec2 anchor{0.5f, 0.5f};
    rt::Vec2 pos;
    rt::Vec2 size;
    rt::Color color = look::kAccent;
    std::function<void()> onClick;
    float fontSize = look::kButtonSize;
};
// A rounded panel of one colour (square corners with radius 0).
struct PanelDef {
    std::string name;
    rt::Vec2 anchor{0.5f, 0.5f};
    rt::Vec2 pos;
    rt::Vec2 size;
    rt::Color color = look::kCard;
    float radius = look::kRadius;
};
// A picture from the content root (PICTURES/...), aspect kept; a plain rounded tile of the
// fallback colour when the picture is missing. Under a remote content root the picture is
// fetched when first shown; a tinted picture (white art painted by its colour: stars, tab
// icons) keeps the colour it has then.
struct PictureDef {
    std::string name;
    std::string path;
    rt::Vec2 anchor{0.5f, 0.5f};
    rt::Vec2 pos;
    rt::Vec2 size;
    rt::Color fallback = look::kCardLight;
    bool tinted = false;
};
// A turning ring: the loading indicator of every screen (size is its diameter).
struct SpinnerDef {
    std::string name;
    rt::Vec2 anchor{0.5f, 0.5f};
    rt::Vec2 pos;
    float size = 64;
    rt::Color color = look::kAccent;
};
rt::Node& UILabel(rt::Node& parent, const LabelDef& def);
rt::Node& UIButton(rt::Node& parent, ButtonDef def);
rt::Node& UIPanel(rt::Node& parent, const PanelDef& def);
rt::Node& UIPicture(rt::Node& parent, const PictureDef& def);
rt::Node& UISpinner(rt::Node& parent, const SpinnerDef& def);

// The app's gradient backdrop, stretched over the whole canvas.
rt::Node& UIBackground(rt::Node& canvas, const std::string& name = "Background");
// A full-screen dim layer that takes every pointer, so nothing below it can be tapped.
rt::Node& UIModal(rt::Node& parent, const std::string& name);
// A content picture (PICTURES/...), or an invalid sprite when it is not available.
rt::Sprite ContentSprite(const std::string& relPath);
// The same for a picture drawn into a box of that size (canvas units, aspect kept): a file
// much larger than the box on this screen is uploaded at the box's size.
rt::Sprite ContentSprite(const std::string& relPath, rt::Vec2 drawnSize);
// Shows a content picture in an existing image (drawn at most at drawnSize when given);
// false when it is not available.
bool SetContentPicture(rt::Image& image, const std::string& relPath, rt::Vec2 drawnSize = {});

// Gives labels of one role (the names of a list) one size: the largest at which each fits its
// box, from `size` down, so that a long translation does not leave one smaller than the rest.
void ShareFittedSize(std::span<rt::Text* const> labels, float size);

// Dresses the platform's panels (alerts) in the app's theme: rounded panel and buttons in
// the app's colours instead of the runtime's plain white box.
void UseAppLookForPlatformPanels();
// White rounded rectangle of that pixel size, to be tinted; invalid without a renderer.
rt::Sprite RoundedSprite(int width, int height, int radius);
// The same look for an Image of that size as a nine-slice: one small texture per radius
// serves every panel and button. Invalid (a plain tile) when the corners are square.
rt::Sprite RoundedPanelSprite(int width, int height, int radius);
// White ring (outer diameter size, thickness in pixels), to be tinted.
rt::Sprite RingSprite(int size, int thickness);
rt::Sprite VerticalGradient(rt::Color top, rt::Color bottom);
// The local file of a content path, or empty when the content root is remote.
std::string LocalContentPath(const std::string& relPath);
// The address of a content path for the HTTP client (file:/// for a local root).
std::string ContentAddress(const std::string& relPath);
// The local file of one of the app's own pictures (an icon, a game's art): under a local
// content root as LocalContentPath; under a web root, the copy in the content the app ships
// with, so that its art neither waits for the network nor fails with it. Empty when there is
// no local copy (the picture is then fetched where that is supported).
std::string ArtPath(const std::string& relPath);
