/*
 * Builds the node trees that the action games' scenes have in common and hands back the node or
 * component a scene still needs. The screen pieces (start card, button, countdown) are laid out by
 * anchors and offsets, the world pieces by size in world units. World pictures all go through
 * SetWorldSprite, which fits them to a size; StretchedSprite and WorldBackdrop then distort the
 * node's scale where an exact fill is wanted. WorldStage also writes the camera and play field
 * nodes into the scene data.
 */
#include "games/action/ActionSceneKit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/ui/AppWidgets.h"
#include "core/FXTemplate.h"
#include "core/TimerControl.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionGame.h"
#include "games/action/ActionPuff.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"

namespace actionkit {

namespace {
// A gentle breathing of the prompt. Not a tween: replays complete the scene's tweens, and the
// prompt must keep breathing after them.
class PromptPulse : public rt::Component {
  public:
    // Unscaled time keeps the prompt moving when game time is slowed or stopped. The scale swings
    // between 0.95 and 1.05 about every 1.26 seconds.
    void Update() override {
        float t = float(rt::Time().unscaledTime);
        node().SetLocalScale(1.0f + 0.05f * std::sin(t * 5.0f));
    }
};
}  // namespace

rt::Node& StartLayer(rt::Node& parent, const std::string& name, const std::string& title,
                     const std::string& instruction, const std::string& prompt, rt::Vec2 pos,
                     rt::Vec2 size) {
    rt::Node& layer = UIPanel(
        parent,
        {.name = name, .pos = pos, .size = size, .color = rt::Color{0.16f, 0.13f, 0.34f, 1}});
    // Opaque, so that no pad or obstacle shows through the text; the tap goes to the game.
    layer.Get<rt::Image>()->raycastTarget = false;
    // Title on top, prompt at the bottom, the instruction in between; an empty title or
    // prompt leaves its room to the instruction.
    const float pad = 12;
    const float titleH = title.empty() ? 0 : 58, promptH = prompt.empty() ? 0 : 46;
    if (!title.empty())
        UILabel(layer, {.name = "TxtTitle",
                        .text = title,
                        .anchor = {0.5f, 1},
                        .pos = {0, -pad - titleH / 2},
                        .size = {size.x - 40, titleH},
                        .fontSize = look::kHeadingSize + 6,
                        .color = look::kGold});
    // The instruction takes what the other two leave. A 330 high card with title and prompt has
    // top = 12 + 58 + 12 = 82 and bottom = 12 + 46 + 12 = 70, so the text gets 178, centred 171
    // below the card's top edge. A card lower than top plus bottom would give a negative height.
    const float top = pad + (title.empty() ? 0 : titleH + pad);
    const float bottom = pad + (prompt.empty() ? 0 : promptH + pad);
    const float bodyH = size.y - top - bottom;
    UILabel(layer, {.name = "TxtInstruction",
                    .text = instruction,
                    .anchor = {0.5f, 1},
                    .pos = {0, -top - bodyH / 2},
                    .size = {size.x - 48, bodyH},
                    .fontSize = look::kBodySize});
    if (prompt.empty()) return layer;
    rt::Node& p = UILabel(layer, {.name = "TxtPrompt",
                                  .text = prompt,
                                  .anchor = {0.5f, 0},
                                  .pos = {0, pad + promptH / 2},
                                  .size = {size.x - 40, promptH},
                                  .fontSize = look::kButtonSize - 2,
                                  .color = look::kAccentAlt});
    p.Add<PromptPulse>();
    return layer;
}

// The offset of -62 from the bottom edge hangs the 96 high button below the card, with a gap of
// 14, so it does not cover the prompt.
rt::Node& StartButton(rt::Node& startLayer, std::function<void()> onStart) {
    return UIButton(startLayer, {.name = "ClickStartGame",
                                 .term = "App/Start",
                                 .anchor = {0.5f, 0},
                                 .pos = {0, -62},
                                 .size = {300, 96},
                                 .onClick = std::move(onStart)});
}

// Builds the text, the track and the bar in that order, so that the gold bar is drawn over its
// track, and gives the timer pointers to the text and the bar. Both are children of the timer's
// node and live as long as it does.
TimerControl& Countdown(rt::Node& parent, const CountdownDef& def) {
    rt::Node& timerNode = parent.AddUIChild("theTimer");
    timerNode.Stretch();
    auto& timer = timerNode.Add<TimerControl>();
    rt::Node& count = UILabel(timerNode, {.name = "TXTTimer",
                                          .text = "30",
                                          .anchor = {0.5f, 1},
                                          .pos = {0, def.textY},
                                          .size = {200, def.textHeight},
                                          .fontSize = def.fontSize});
    timer.txtCount = count.Get<rt::Text>();
    const float radius = def.barHeight / 2;
    UIPanel(timerNode, {.name = "CTNTimerBar",
                        .anchor = {0.5f, 1},
                        .pos = {0, def.barY},
                        .size = {def.barWidth, def.barHeight},
                        .color = look::kCard,
                        .radius = radius});
    rt::Node& bar = UIPanel(timerNode, {.name = "theScale",
                                        .anchor = {0.5f, 1},
                                        .pos = {-def.barWidth / 2, def.barY},
                                        .size = {def.barWidth, def.barHeight},
                                        .color = look::kGold,
                                        .radius = radius});
    // With the pivot at the left middle, the bar's position means its left end: a 600 wide bar at
    // x = -300 covers the track exactly, and scaling it in x leaves that end in place.
    bar.Layout().pivot = {0, 0.5f};
    timer.theScale = &bar;
    return timer;
}

}  // namespace actionkit

namespace actionkit {

// The backdrop and the picture hang under the camera node, so they move with it and stay behind
// the view. The picture's order of -900 puts it in front of the backdrop at -1000 and behind the
// pieces. Both pointers in the data must be set before the game uses its camera or play field.
rt::Node& WorldStage(rt::Node& root, ActionSceneData& data, const StagePicture& picture) {
    rt::Node& cam = root.AddChild("_CAM_Tran");
    cam.Add<ActionCamera>();
    WorldBackdrop(cam);
    if (!picture.path.empty())
        WorldSprite(cam, picture.name, gamekit::ContentSprite(picture.path), {6.3f, 11.2f},
                    rt::Color::White(), -900);
    data._CAM_Tran = &cam;
    rt::Node& play = root.AddChild("_PlayGround");
    data._PlayGround = &play;
    return play;
}

// The sprite is taken by value, so the new pixelsPerUnit affects this renderer's copy alone. A
// picture of 200 by 100 pixels in a 1 by 1 box gets max(200, 100) = 200 pixels per unit and is
// drawn 1 by 0.5. The check on the pixel size keeps a zero out of pixelsPerUnit.
void SetWorldSprite(rt::SpriteRenderer& renderer, rt::Sprite sprite, rt::Vec2 worldSize) {
    if (sprite.Valid() && sprite.pixels.w > 0 && sprite.pixels.h > 0) {
        // Fit the larger side, keeping the picture's aspect.
        sprite.pixelsPerUnit =
            std::max(sprite.pixels.w / worldSize.x, sprite.pixels.h / worldSize.y);
    }
    renderer.sprite = std::move(sprite);
    renderer.size = worldSize;
}

rt::SpriteRenderer& WorldSprite(rt::Node& parent, const std::string& name, rt::Sprite sprite,
                                rt::Vec2 worldSize, rt::Color color, int sortingOrder) {
    rt::Node& n = parent.AddChild(name);
    auto& r = n.Add<rt::SpriteRenderer>();
    SetWorldSprite(r, std::move(sprite), worldSize);
    r.color = color;
    r.sortingOrder = sortingOrder;
    return r;
}

// WorldSprite first fits the picture with its aspect kept, then the node's scale makes up the
// difference. A picture of 200 by 100 pixels for a 2 by 0.5 box is fitted at 1 by 0.5 and scaled
// by 2 and 1. The scale sits on the new child, so a collider on the parent keeps its size.
rt::SpriteRenderer& StretchedSprite(rt::Node& parent, const std::string& name,
                                    const rt::Sprite& picture, rt::Sprite fallback,
                                    rt::Vec2 worldSize, rt::Color color, int sortingOrder) {
    auto& r = WorldSprite(parent, name, picture.Valid() ? picture : std::move(fallback), worldSize,
                          color, sortingOrder);
    const rt::Vec2 drawn = r.LocalSize();
    // A sprite without a drawn size would divide by zero, so its scale is left alone.
    if (drawn.x > 0 && drawn.y > 0)
        r.node().SetLocalScale({worldSize.x / drawn.x, worldSize.y / drawn.y});
    return r;
}

void WorldBackdrop(rt::Node& cameraNode) {
    // Wide enough for any window shape up to 1:1; the 2-pixel gradient is stretched sideways.
    const rt::Vec2 size{12, 11.2f};  // room for the failure shake
    // The plain rectangle is what remains if no gradient can be made.
    auto& r = WorldSprite(cameraNode, "Backdrop", {}, size, look::kBackgroundBottom, -1000);
    rt::Sprite g = VerticalGradient(look::kBackgroundTop, look::kBackgroundBottom);
    if (g.Valid()) {
        // The height sets the pixels per unit and the width is then scaled up to fit. A gradient
        // of 2 by 112 pixels would get 10 per unit, be 0.2 wide and need an x scale of 60. White
        // leaves the gradient's own colours untinted.
        g.pixelsPerUnit = g.pixels.h / size.y;
        r.sprite = g;
        r.color = rt::Color::White();
        r.node().SetLocalScale({size.x / (g.pixels.w / g.pixelsPerUnit), 1});
    }
}

}  // namespace actionkit

namespace actionkit {

FXTemplate PuffFX(const std::string& name, rt::Color color, float size, float lifetime) {
    FXTemplate fx;
    fx.name = name;
    fx.lifetime = lifetime;
    // The values are captured by copy because the builder runs after this function has returned.
    // One lifetime goes to both the template and the animation, which keeps them in step. The
    // colour's alpha does not last: ActionPuff writes its own from startAlpha.
    fx.build = [color, size, lifetime](rt::Node& n) {
        WorldSprite(n, "Disc", RingSprite(128, 22), {size, size}, color, 50);
        n.Add<ActionPuff>().lifetime = lifetime;
    };
    return fx;
}

}  // namespace actionkit
