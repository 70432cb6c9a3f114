// The rhythm challenge's scene data. The play field is laid out on a 360 x 640 grid drawn at
// twice its size over the 720 x 1280 canvas: the ship sits 180 units below its middle, orbs
// fall in the band of +-145 units around it, and the miss line runs under the ship. Texts and
// panels sit on the canvas itself so they stay sharp.
#include "challenges/rhythm/BeatScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "challenges/ChallengePanels.h"
#include "challenges/rhythm/WC_BeatControl.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Draggable.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

namespace {

using gamekit::kBottom;
using gamekit::kCentre;
using gamekit::kTop;

constexpr int kPoolSize = 48;  // more than any stage has notes in the four seconds on screen
constexpr int kRings = 8;
constexpr float kFieldScale = 2;
constexpr rt::Vec2 kFieldSize{360, 640};
// The ship's centre is 180 units below the field's middle, so its underside is at -187. The middle
// of the miss line at -212 leaves 25 units in which an orb has passed the ship but is not yet a
// miss.
constexpr rt::Vec2 kShipSize{64, 14};
constexpr float kMissLineY = -212;
constexpr float kOrb = 22;
// Ship and miss line share the catcher layer and mask only orbs, and orbs mask only catchers. Orbs
// therefore do not react to each other, nor the ship to the miss line.
constexpr uint32_t kCatcherLayer = 1, kOrbLayer = 2;

// The index is the style number. OrbSprites keeps the same order, and the catch ring looks up its
// colour by the same index.
const rt::Color kStyles[] = {look::kAccent, look::kAccentAlt, look::kGold, rt::Color::Hex(0xA78BFA),
                             rt::Color::Hex(0x5AC8FA)};

// Adds a centred, tinted picture as a child and returns its image, so callers can keep the
// pointer. Its raycast is off because pictures must not take the drag that steers the ship.
rt::Image& Picture(rt::Node& parent, const std::string& name, rt::Vec2 pos, rt::Vec2 size,
                   const rt::Sprite& sprite, rt::Color color) {
    rt::Node& n = parent.AddUIChild(name);
    n.Place(kCentre, pos, size);
    auto& image = n.Add<rt::Image>();
    image.SetSprite(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Gives one sprite per style, in the order of kStyles. A missing star picture falls back to the
// disc, so the list keeps five entries and the later indices do not shift.
std::vector<rt::Sprite> OrbSprites() {
    // White shapes, tinted by the style's colour.
    rt::Sprite disc = RoundedSprite(64, 64, 32);
    rt::Sprite star = gamekit::ContentSprite("PICTURES/Star.png");
    return {disc, star.Valid() ? star : disc, RingSprite(64, 26), RoundedSprite(64, 64, 16),
            RingSprite(64, 14)};
}

// Creates the whole orb pool up front and hidden; play only moves and restyles these nodes. The
// pool order matters: RunPreload gives the first orb the first note, the second the second, and so
// on.
void BuildOrbs(rt::Node& group, WC_BeatControl& ctrl) {
    const std::vector<rt::Sprite> sprites = OrbSprites();
    const rt::Sprite disc = RoundedSprite(32, 32, 16), line = RoundedSprite(32, 8, 4);
    const rt::Sprite ring = RingSprite(64, 6);
    for (int i = 0; i < kPoolSize; ++i) {
        // The catchers recognise an orb by this name, so a node called anything else would fall
        // through unnoticed.
        rt::Node& n = group.AddUIChild(WC_BeatControl::_NoteName);
        n.Place(kCentre, {0, 0}, {kOrb, kOrb});
        auto& area = n.Add<rt::UITriggerArea>();
        area.layer = kOrbLayer;
        area.mask = kCatcherLayer;
        // The contact area is 17.6 units wide against a picture of 22, so an orb overlaps by about
        // 2 units on each side before it counts as touched.
        area.size = {kOrb * 0.8f, kOrb * 0.8f};
        auto& orb = n.Add<WC_BeatNote>();
        orb._SPROrb = sprites;
        orb._CLR.assign(std::begin(kStyles), std::end(kStyles));
        // White is only a placeholder here: ChangeMyStyle tints each part before FixOrb shows the
        // orb.
        orb._LineLeft = &Picture(n, "_LineLeft", {-22, 0}, {14, 3}, line, rt::Color::White());
        orb._LineRight = &Picture(n, "_LineRight", {22, 0}, {14, 3}, line, rt::Color::White());
        // The two halves wait at the orb's middle. On a catch ShowWhenCatch slides them apart by
        // _DToGetAway while they fade.
        orb._RLeft = &Picture(n, "_RLeft", {0, 0}, {10, 10}, disc, rt::Color::White());
        orb._RRight = &Picture(n, "_RRight", {0, 0}, {10, 10}, disc, rt::Color::White());
        orb.myDecor =
            &Picture(n, "myDecor", {0, 0}, {kOrb + 12, kOrb + 12}, ring, rt::Color::White());
        orb.myORB = &Picture(n, "myORB", {0, 0}, {kOrb, kOrb}, sprites[0], rt::Color::White());
        orb._DToGetAway = 60;  // in field units: 120 on the canvas
        n.SetActive(false);
        ctrl._Pool.push_back(&orb);
    }
}

// Builds everything that lives in field units. It must run before BuildDragArea, which copies the
// _Shaken and _SHIP_Rect pointers set here.
void BuildField(rt::Node& play, WC_BeatControl& ctrl) {
    rt::Node& field = play.AddUIChild("_PlayField");
    field.Place(kCentre, {0, 0}, kFieldSize);
    field.SetLocalScale(kFieldScale);
    // The field is the node shaken after a loss, and its matrix also turns finger positions into
    // field units.
    ctrl._Shaken = &field;

    // The lane: a soft band over the orbs' reach, from under the overlay's top row to below
    // the miss line, with a light edge on each side.
    const float laneTop = kFieldSize.y / 2 - gamekit::kOverlayBand / kFieldScale, laneBottom = -290;
    // The overlay band is measured on the canvas, so it was divided by the scale of 2 to get field
    // units. The lane's bottom at -290 lies 78 units below the miss line.
    const float laneY = (laneTop + laneBottom) / 2, laneH = laneTop - laneBottom;
    const rt::Sprite soft = RoundedSprite(64, 64, 24), edge = RoundedSprite(8, 64, 4);
    // Orb centres reach 145 units to a side and half an orb adds 11, which makes 156. The lane's
    // half width of 165 leaves 9 units to spare.
    Picture(field, "Lane", {0, laneY}, {330, laneH}, RoundedSprite(330, 540, 24),
            rt::Color{0.23f, 0.2f, 0.45f, 0.55f});
    for (const float x : {-165.0f, 165.0f})
        Picture(field, "LaneEdge", {x, laneY}, {2, laneH - 30}, edge,
                rt::Color{0.72f, 0.7f, 0.9f, 0.35f});
    // Five faint lines from y -120 to 200, 80 units apart. They belong to the field and not to the
    // note group, so they stay still while orbs fall past.
    for (int k = 0; k < 5; ++k)
        Picture(field, "BeatMark", {0, -120.0f + 80.0f * float(k)}, {300, 1}, edge,
                rt::Color{1, 1, 1, 0.06f});

    rt::Node& miss = field.AddUIChild("_MissLine");
    // The line spans the field's full 360 units, wider than the orbs' band, so an orb cannot slip
    // past beside it.
    miss.Place(kCentre, {0, kMissLineY}, {kFieldSize.x, 4});
    auto& missLook = miss.Add<rt::Image>();
    missLook.SetSprite(edge);
    missLook.color = rt::Color{0.9f, 0.28f, 0.3f, 0.55f};
    missLook.raycastTarget = false;
    auto& missArea = miss.Add<rt::UITriggerArea>();
    missArea.layer = kCatcherLayer;
    missArea.mask = kOrbLayer;
    auto& missCatcher = miss.Add<WC_BeatCatcher>();
    missCatcher.pControl = &ctrl;
    // This turns the catcher's meaning round: an uncaught orb that enters is a miss, and a caught
    // one that leaves is ready for reuse.
    missCatcher.imTheShip = false;

    // Orbs keep fixed places inside this group while LateUpdate lowers the group as a whole. That
    // is why a note's position can be worked out once, from its time alone.
    rt::Node& group = field.AddUIChild("_NoteGroup");
    group.Place(kCentre, {0, 0}, {0, 0});
    ctrl._NoteGroup = &group;
    BuildOrbs(group, ctrl);

    rt::Node& ship = field.AddUIChild("_SHIP");
    ship.Place(kCentre, ctrl._ShipHome, kShipSize);
    Picture(ship, "Glow", {0, -2}, {kShipSize.x + 16, kShipSize.y + 14}, soft,
            rt::Color{1.0f, 0.85f, 0.5f, 0.22f});
    auto& hull = ship.Add<rt::Image>();
    // The sprite is made at 128 x 28 for a ship of 64 x 14, because the field is drawn at twice
    // its size and a smaller sprite would look soft.
    hull.SetSprite(RoundedSprite(128, 28, 14));
    hull.color = look::kGold;
    hull.raycastTarget = false;
    Picture(ship, "Cabin", {0, 8}, {22, 12}, RoundedSprite(44, 24, 12), look::kText);
    auto& shipArea = ship.Add<rt::UITriggerArea>();
    shipArea.layer = kCatcherLayer;
    shipArea.mask = kOrbLayer;
    auto& catcher = ship.Add<WC_BeatCatcher>();
    catcher.pControl = &ctrl;
    // The ring of a catch takes the caught orb's colour, so this list must match the one given to
    // the orbs.
    catcher.cFX.assign(std::begin(kStyles), std::end(kStyles));
    ctrl._SHIP_Rect = &ship;

    // Rings hang on the field and not on the note group, so one stays at the place of the catch
    // instead of falling on. If all eight are busy, a catch simply shows no ring.
    for (int i = 0; i < kRings; ++i) {
        rt::Image& ring =
            Picture(field, "CatchFX", {0, 0}, {40, 40}, RingSprite(96, 8), rt::Color::White());
        ring.node().SetActive(false);
        ctrl._FXPool.push_back(&ring);
    }
}

// Over everything of the play screen, the whole screen takes the drag; the ship follows the
// finger sideways.
void BuildDragArea(rt::Node& play, WC_BeatControl& ctrl) {
    rt::Node& surface = play.AddUIChild("_DragArea");
    surface.Stretch(0, 0, 0, gamekit::kOverlayBand);
    // Fully transparent: the image is there to receive the pointer, not to be seen.
    auto& catchAll = surface.Add<rt::Image>();
    catchAll.color = rt::Color{0, 0, 0, 0};
    surface.Add<rt::Draggable>();
    // The pad looks for the Draggable on its own node when it wakes, so both have to sit on this
    // surface.
    auto& pad = surface.Add<WC_BeatShipControl>();
    pad.plControl = &ctrl;
    pad.SHIPtransform = ctrl._SHIP_Rect;
    pad.field = ctrl._Shaken;
    ctrl.thePAD = &pad;
}

void BuildPlay(rt::Node& canvas, WC_BeatControl& ctrl) {
    rt::Node& play = canvas.AddUIChild("_PlayOBJs");
    play.Stretch();
    ctrl._PlayOBJs = &play;
    // The field comes first because the drag area below needs its ship and field pointers.
    BuildField(play, ctrl);
    rt::Node& title = UILabel(play, {.name = "_TxtSongName",
                                     .anchor = kTop,
                                     .pos = {0, -250},
                                     .size = {620, 64},
                                     .fontSize = look::kTitleSize,
                                     .color = look::kGold});
    // RunPreload fills in the title, and ItsTimeToStartPlay hides it together with the hint at the
    // first drag.
    ctrl._TxtSongName = title.Get<rt::Text>();
    rt::Node& hint = play.AddUIChild("_PLInstruction");
    hint.Place(kBottom, {0, 470}, {600, 150});
    ctrl._PLInstruction = &hint;
    UIPanel(hint,
            {.name = "Back", .size = {600, 150}, .color = rt::Color{0.16f, 0.14f, 0.32f, 0.85f}});
    UILabel(hint, {.name = "Arrows",
                   .text = "\u2190  \u2192",
                   .pos = {0, 36},
                   .size = {300, 60},
                   .fontSize = look::kTitleSize,
                   .color = look::kGold});
    UILabel(hint, {.name = "TxtInstruction",
                   .term = "Challenge/BeatInstruction",
                   .pos = {0, -30},
                   .size = {560, 70}});
    BuildDragArea(play, ctrl);
    // Hidden until RunPreload has a song, its notes and the orbs in place.
    play.SetActive(false);
}

void BuildPregame(rt::Node& canvas, WC_BeatControl& ctrl) {
    // The start callback holds a reference to the controller, so the controller has to live as
    // long as this panel.
    challengekit::PregameParts pre =
        challengekit::PregamePanel(canvas, {.nameTerm = "App/ChallengeName_Beat",
                                            .instructionTerm = "Challenge/BeatRules",
                                            .onStart = [&ctrl] { ctrl.ClickStartTheGame(); },
                                            .startName = "ClickStartTheGame",
                                            .withArt = true});
    pre.panel->SetActive(false);
    ctrl._Pregame = pre.panel;
    ctrl._TxtPreWeekday = pre.weekday;
    // The five orbs of the game in a row, the ship under them.
    const std::vector<rt::Sprite> sprites = OrbSprites();
    // Orbs stand at x -160, -80, 0, 80 and 160, every second one 14 units lower. The loop indexes
    // both style lists up to 4, so each needs five entries.
    for (int i = 0; i < 5; ++i)
        Picture(*pre.art, "Orb", {-160.0f + 80.0f * float(i), 40 - 14.0f * float(i % 2)}, {56, 56},
                sprites[size_t(i)], kStyles[i]);
    Picture(*pre.art, "Ship", {0, -40}, {150, 30}, RoundedSprite(128, 28, 14), look::kGold);
}

// One dialog serves both the download and the loading from disk; ShowLoading sets its text each
// time.
void BuildLoading(rt::Node& canvas, WC_BeatControl& ctrl) {
    rt::Node& modal = UIModal(canvas, "_DialogLoading");
    rt::Node& panel =
        UIPanel(modal, {.name = "CTNPanel", .size = {520, 280}, .color = look::kPanel});
    UISpinner(panel, {.name = "ImgSpinner", .pos = {0, 40}, .size = 96});
    rt::Node& text = UILabel(
        panel,
        {.name = "_TxtLoadingInfo", .pos = {0, -70}, .size = {480, 56}, .color = look::kTextDim});
    ctrl._TxtLoadingInfo = text.Get<rt::Text>();
    modal.SetActive(false);
    ctrl._DialogLoading = &modal;
}

// Won and failed contents share one panel and its buttons. Neither is hidden here, since
// RunShowOver switches both before the panel shows.
void BuildCompletion(rt::Node& canvas, WC_BeatControl& ctrl) {
    const rt::Vec2 size{600, 640};
    rt::Node& panel = UIPanel(canvas, {.name = "_Completion", .size = size, .color = look::kPanel});
    rt::Node& won = panel.AddUIChild("_CPT_Won");
    won.Stretch();
    Picture(won, "Star", {0, 170}, {150, 150}, gamekit::ContentSprite("PICTURES/Star.png"),
            look::kGold);
    UILabel(won, {.name = "TxtWon",
                  .term = "App/ChallengeCompleted",
                  .pos = {0, 40},
                  .size = {540, 64},
                  .fontSize = look::kTitleSize,
                  .color = look::kGold});
    rt::Node& song = UILabel(
        won, {.name = "_TxtWonSong", .pos = {0, -30}, .size = {540, 50}, .color = look::kTextDim});
    ctrl._TxtWonSong = song.Get<rt::Text>();
    UILabel(
        won,
        {.name = "TxtWonInfo", .term = "Challenge/BeatWon", .pos = {0, -100}, .size = {540, 70}});
    ctrl._CPT_Won = &won;

    rt::Node& fail = panel.AddUIChild("_CPT_Fail");
    fail.Stretch();
    Picture(fail, "Heart", {0, 170}, {140, 140}, gamekit::ContentSprite("PICTURES/Heart.png"),
            look::kAccent);
    UILabel(fail, {.name = "TxtFail",
                   .term = "Challenge/BeatFail",
                   .pos = {0, 40},
                   .size = {540, 64},
                   .fontSize = look::kTitleSize,
                   .color = look::kAccent});
    UILabel(fail, {.name = "TxtFailInfo",
                   .term = "Challenge/BeatFailInfo",
                   .pos = {0, -60},
                   .size = {540, 90}});
    ctrl._CPT_Fail = &fail;

    // After a win the controller has already moved to the next stage, so the same button plays a
    // new song; after a loss it repeats the one just lost.
    UIButton(panel, {.name = "LetPlayTheGame",
                     .label = gamekit::GameText("App/Replay"),
                     .anchor = kBottom,
                     .pos = {-140, 80},
                     .size = {250, 96},
                     .color = look::kAccentAlt,
                     .onClick = [&ctrl] { ctrl.LetPlayTheGame(); }});
    UIButton(panel, {.name = "ClickGoHome",
                     .label = gamekit::GameText("App/Home"),
                     .anchor = kBottom,
                     .pos = {140, 80},
                     .size = {250, 96},
                     .onClick = [&ctrl] { ctrl.ClickGoHome(); }});
    panel.SetActive(false);
    ctrl._Completion = &panel;
}

}  // namespace

void BuildBeatScene(rt::Node& root) {
    // The controller is created first because the builders below store their nodes in it and bind
    // their buttons to it.
    auto& ctrl = gamekit::AddControl<WC_BeatControl>(root, "WC_BeatControl");
    auto& player = ctrl.node().Add<rt::AudioPlayer>();
    // RunStartMusic starts the song after the delay, so it must not play by itself.
    player.playOnAwake = false;
    ctrl.mPlayer = &player;

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    BuildPlay(canvas, ctrl);
    BuildPregame(canvas, ctrl);
    BuildCompletion(canvas, ctrl);
    // Built last so that the loading dialog comes after the other panels on the canvas.
    BuildLoading(canvas, ctrl);
}
