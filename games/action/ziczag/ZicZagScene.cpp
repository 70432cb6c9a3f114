// The ZicZag game's scene data: the stage backdrop, the block template (a lit stage tile and
// its contact area), the sliding member with its trail, and the start card.
#include "games/action/ziczag/ZicZagScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/ziczag/GameZicZag_Character.h"
#include "games/action/ziczag/GameZicZag_Control.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Trail.h"

namespace {
// Blocks are squares 0.9 wide standing on a corner (turned 45 degrees): on the 0.585
// diagonal step each one meets the next along a whole edge, so the path is an unbroken
// zig-zag corridor 0.9 wide, and a slide along a straight run never grazes the block beyond
// a corner (a grazed higher block becomes the current one, and leaving it would end the game).
constexpr float kBlockSize = 0.9f;
// A push of 100 for one 0.02 s step on a mass of 2 is 1 unit per second in x and in y: about
// 1.7 blocks a second at the start, 2.6 at score 40 and 3.8 at score 100. No drag: the slide
// keeps its speed, and the equal sideways and upward speed-ups keep it at 45 degrees.
constexpr float kMass = 2;
// The member is judged by its centre: a small circle, so that its picture may hang over the
// edge of the path as it turns.
constexpr float kHitRadius = 0.05f;
constexpr float kAvatarSize = 0.5f;

const rt::Color kTileTints[] = {rt::Color::Hex(0xFF8FB1), rt::Color::Hex(0x8FE8DF),
                                rt::Color::Hex(0xFFD97A), rt::Color::Hex(0xC3A8FF)};
}  // namespace

void BuildZicZagScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameZicZag_Control>(root, "GameZicZag_Control");
    ctrl.avatarSize = kAvatarSize;

    rt::Node& play =
        actionkit::WorldStage(root, ctrl, {.name = "Stage", .path = "ACTION/ZicZag/Backdrop.png"});
    ctrl._PathContainer = &play.AddChild("_PathContainer");
    const rt::Sprite tile = gamekit::ContentSprite("ACTION/ZicZag/Block.png");
    const rt::Sprite shadow = RoundedSprite(128, 128, 24);
    ctrl._PRFBock = [tile, shadow, count = 0](rt::Node& n) mutable {
        n.SetLocalRotation(45);
        rt::Node& area = n.AddChild("Area");  // the first child: the contact area
        area.Add<rt::BoxCollider2D>(rt::Vec2{kBlockSize, kBlockSize}).isTrigger = true;
        auto& s = actionkit::WorldSprite(n, "Shadow", shadow, {kBlockSize, kBlockSize},
                                         rt::Color{0.03f, 0.02f, 0.1f, 0.45f}, 1);
        s.node().SetLocalPosition({-0.02f, -0.1f});
        auto& look = actionkit::WorldSprite(n, "Tile", tile, {kBlockSize, kBlockSize},
                                            kTileTints[count % 4], 2);
        if (!tile.Valid()) look.sprite = RoundedSprite(128, 128, 24);
        ++count;
    };

    rt::Node& player = play.AddChild("_CHA_OBJ");
    auto& body = player.Add<rt::Rigidbody2D>(rt::BodyType2D::Dynamic);
    body.SetMass(kMass);
    body.SetLinearDamping(0);
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    player.Add<rt::CircleCollider2D>(kHitRadius);
    auto& trail = player.Add<rt::Trail>();
    trail.time = 0.5f;
    trail.startWidth = 0.32f;
    trail.startColor = look::kGold.WithAlpha(0.85f);
    trail.endColor = look::kAccent.WithAlpha(0);
    actionkit::WorldSprite(player, "Glow", RoundedSprite(128, 128, 64),
                           {kAvatarSize * 1.5f, kAvatarSize * 1.5f}, look::kGold.WithAlpha(0.25f),
                           8);
    actionkit::WorldSprite(player, "Frame", RoundedSprite(128, 128, 64),
                           {kAvatarSize * 1.14f, kAvatarSize * 1.14f}, look::kText, 9);
    ctrl._CHA_Avatar = &actionkit::WorldSprite(player, "Avatar", {}, {kAvatarSize, kAvatarSize},
                                               rt::Color::White(), 10);
    ctrl._CHA_OBJ = &player;
    ctrl._CHA_Bodie = &body;
    ctrl._CHA_Trail = &trail;
    ctrl._CHA_Trigger = &player.Add<GameZicZag_Character>();

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    rt::Node& pre = actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_5"),
                                          gamekit::GameText("Game/Instruction_ZicZag"), "",
                                          {0, -380}, {640, 290});
    actionkit::StartButton(pre, [&ctrl] { ctrl.ClickStartGame(); });
    ctrl._Pregame = &pre;
}
