#pragma once
// One game of a home-menu list: icon, then stars (action and art games), a completion
// percentage (puzzle games) or nothing (multi games). A tap opens the game.
#include <array>

#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class Graphic;
class Image;
class Node;
class Text;
}  // namespace rt

class HomeGameItem : public rt::Component {
  public:
    int myGameType = 0;
    int myGameID = 0;
    rt::Image* _GIcon = nullptr;
    rt::Node* _CTNStars = nullptr;
    std::array<rt::Graphic*, 3> _GStars{};
    std::array<rt::Color, 2> _CLForStars{};  // [0] not earned, [1] earned
    rt::Text* _TxtPuzzleProgress = nullptr;

    // Stores the identity, shows the icon (when there is one) and the rating of the game.
    void SetMeUp(int gtp, int gid, const rt::Sprite& iSprite);
    void PickMe();
};
