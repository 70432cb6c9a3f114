#pragma once
// Layout pieces that every action-game scene shares beside the game kit (games/frame): the start
// layer with its instruction and prompt, world sprites and the backdrop, the puff effect.
#include <functional>
#include <string>

#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

namespace rt {
class Node;
}
struct ActionSceneData;
class TimerControl;

namespace actionkit {

// The start layer: a card with the game's title, its instruction and the prompt to tap.
// Laid out in parent's space around pos; the prompt pulses to ask for the tap.
rt::Node& StartLayer(rt::Node& parent, const std::string& name, const std::string& title,
                     const std::string& instruction, const std::string& prompt, rt::Vec2 pos,
                     rt::Vec2 size);
// The start layer's "Start" button at its bottom edge ("ClickStartGame").
rt::Node& StartButton(rt::Node& startLayer, std::function<void()> onStart);

// The countdown of a timed action game: the seconds left over a bar that shrinks from the
// left, on a stretched node "theTimer" (children "TXTTimer", "CTNTimerBar", "theScale").
struct CountdownDef {
    float textY = 0;  // from the parent's top edge
    float barY = 0;
    float barWidth = 600;
    float barHeight = 16;
    float fontSize = 46;
    float textHeight = 56;
};
TimerControl& Countdown(rt::Node& parent, const CountdownDef& def);

}  // namespace actionkit

namespace rt {
class SpriteRenderer;
}

namespace actionkit {
// Shows the sprite at the given world size (a plain rectangle of that size without one).
void SetWorldSprite(rt::SpriteRenderer& renderer, rt::Sprite sprite, rt::Vec2 worldSize);
// A world sprite on a new child node.
rt::SpriteRenderer& WorldSprite(rt::Node& parent, const std::string& name, rt::Sprite sprite,
                                rt::Vec2 worldSize, rt::Color color, int sortingOrder = 0);
// A piece's picture stretched to exactly the size of what it stands for (a collider), or the
// fallback sprite at that size when the picture is missing.
rt::SpriteRenderer& StretchedSprite(rt::Node& parent, const std::string& name,
                                    const rt::Sprite& picture, rt::Sprite fallback,
                                    rt::Vec2 worldSize, rt::Color color, int sortingOrder = 0);
// The backdrop of a world game: a gradient the size of the view, following the camera node.
void WorldBackdrop(rt::Node& cameraNode);
// A picture behind a world game, the size of the view, on a child of the camera node.
struct StagePicture {
    std::string name;  // the child's name
    std::string path;  // a content picture (ACTION/<Game>/Backdrop.png)
};
// What every world game's scene opens with: the camera node "_CAM_Tran" that the game moves,
// with the backdrop (and the stage picture when given), and the play field "_PlayGround"; sets
// both in the scene data and returns the play field.
rt::Node& WorldStage(rt::Node& root, ActionSceneData& data, const StagePicture& picture = {});
}  // namespace actionkit

struct FXTemplate;
namespace actionkit {
// A puff effect for the scene's effect pool: a disc of the colour that swells and fades.
FXTemplate PuffFX(const std::string& name, rt::Color color, float size, float lifetime = 0.45f);
}  // namespace actionkit
