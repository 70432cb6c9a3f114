#pragma once
// What every game scene's layout shares: texts from the term tables, the game's canvas under
// the overlay, pictures under the content root, and the room the overlay's top band takes.
#include <string>

#include "runtime/core/Math.h"
#include "runtime/core/Node.h"
#include "runtime/render/Texture.h"

namespace gamekit {

// The overlay's top row (home or pause button, score header, coins) takes the top 150 units
// of the 720 x 1280 canvas.
inline constexpr float kOverlayBand = 150;
inline constexpr rt::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};

// The term in the current language. A key the tables lack shows itself and is logged.
std::string GameText(const std::string& termKey);
// The scene's controller: a component T on a new child `name` of the scene root.
template <class T>
T& AddControl(rt::Node& root, const std::string& name) {
    return root.AddChild(name).Add<T>();
}
// A canvas under the scene root (the overlay draws above it).
rt::Node& GameCanvas(rt::Node& root, const std::string& name, int sortOrder = 0);
// A picture under the content root (PICTURES/...), or an invalid sprite when it is missing.
rt::Sprite ContentSprite(const std::string& relPath, float pixelsPerUnit = 100);

}  // namespace gamekit
