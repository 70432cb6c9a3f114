// Picture to song's scene data: under the overlay's top row the question, the stage's picture
// in a frame (with its loading cover), then the letter board: the answer lines and the tiles.
// The completion panel shows the picture again with the song's title while the song plays.
#include "challenges/picturesong/P2SScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "challenges/ChallengePanels.h"
#include "challenges/picturesong/WC_P2S.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

using gamekit::kBottom;
using gamekit::kCentre;
using gamekit::kTop;

// The label is 48 high around this centre, so it ends at 206, just above the frame at 212.
constexpr float kQuestionY = 182;  // from the top
constexpr rt::Vec2 kPictureSize{560, 420};
// The frame adds 16 to the picture's height, so it runs from 212 to 648 and leaves 4 before the
// answer lines at 652. A taller picture means moving kAnswersTop and kTilesTop too.
constexpr float kPictureTop = 212;
constexpr float kAnswersTop = 652, kTilesTop = 836;

// Builds a frame 8 wider than the picture on each side and returns the inner image, not the frame.
// top is the frame's upper edge: the centre lies half the picture plus the 8 border below it, at
// -430 for a top of 212 and a height of 420.
rt::Image& PictureFrame(rt::Node& parent, const std::string& name, float top, rt::Vec2 size) {
    rt::Node& frame = UIPanel(parent, {.name = name + "Frame",
                                       .anchor = kTop,
                                       .pos = {0, -top - size.y / 2 - 8},
                                       .size = {size.x + 16, size.y + 16},
                                       .color = look::kCardLight,
                                       .radius = 18});
    rt::Node& n = frame.AddUIChild(name);
    n.Place(kCentre, {0, 0}, size);
    auto& image = n.Add<rt::Image>();
    // A picture of another shape is fitted inside the box instead of being stretched to it.
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

void BuildPlay(rt::Node& canvas, WC_P2S& ctrl) {
    rt::Node& play = canvas.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    UILabel(play, {.name = "TxtQuestion",
                   .term = "Challenge/P2SQuestion",
                   .anchor = kTop,
                   .pos = {0, -kQuestionY},
                   .size = {660, 48},
                   .color = look::kTextDim});
    ctrl._QPicture = &PictureFrame(play, "_QPicture", kPictureTop, kPictureSize);
    // The cover hangs on the frame and not on the picture, because LoadThePhoto hides the
    // picture's node while the cover is up; a child of that node would vanish with it.
    rt::Node& frame = *ctrl._QPicture->node().Parent();
    ctrl._LoadingPhotoBack =
        &puzzlekit::LoadingCover(frame, "_LoadingPhotoBack", kCentre, {0, 0}, kPictureSize);
    ctrl._Board = &puzzlekit::LetterBoardArea(play, canvas, kAnswersTop, kTilesTop);
    // Stays hidden until LetLoadNextStage shows it.
    play.SetActive(false);
}

// The start button keeps a reference to ctrl, so the controller has to live as long as the panel.
void BuildPregame(rt::Node& canvas, WC_P2S& ctrl) {
    challengekit::PregameParts pre =
        challengekit::PregamePanel(canvas, {.nameTerm = "App/ChallengeName_Pic2Song",
                                            .instructionTerm = "Challenge/P2SRules",
                                            .onStart = [&ctrl] { ctrl.LetLoadNextStage(); },
                                            .startName = "LetLoadNextStage",
                                            .withArt = true});
    // Hidden at first; Ready decides whether it appears.
    pre.panel->SetActive(false);
    ctrl._Pregame = pre.panel;
    ctrl._TxtPreWeekday = pre.weekday;
    // A little framed picture and a few letter tiles: the game in one glance.
    UIPanel(*pre.art, {.name = "Frame",
                       .pos = {-150, 0},
                       .size = {200, 150},
                       .color = look::kCardLight,
                       .radius = 14});
    // Shares the frame's centre but is a child of the art area, so the position is repeated here
    // and both must move together. 130 in a frame of 200 x 150 leaves 10 above and below and 35 at
    // the sides.
    UIPicture(*pre.art, {.name = "Icon",
                         .path = "PICTURES/GameIcon_2_2.png",
                         .pos = {-150, 0},
                         .size = {130, 130}});
    const char* letters[] = {"S", "O", "N", "G"};
    // Tile centres fall at 10, 76, 142 and 208: a step of 66 for tiles 58 wide leaves gaps of 8.
    // The first tile starts at -19, clear of the frame's right edge at -50.
    for (int i = 0; i < 4; ++i) {
        rt::Node& tile = UIPanel(*pre.art, {.name = "Tile",
                                            .pos = {10.0f + 66.0f * float(i), -10},
                                            .size = {58, 58},
                                            .color = look::kGold,
                                            .radius = 10});
        rt::Node& t = UILabel(tile, {.name = "Letter",
                                     .text = letters[i],
                                     .size = {50, 50},
                                     .fontSize = look::kHeadingSize,
                                     .color = look::kPanel});
        t.Get<rt::Text>()->bold = true;
    }
}

// Parts are placed down from the panel's top, apart from the button, which is placed from the
// bottom. Moving one may need the next ones moved as well.
void BuildCompletion(rt::Node& canvas, WC_P2S& ctrl) {
    const rt::Vec2 size{620, 820};
    rt::Node& panel = UIPanel(canvas, {.name = "_Completion", .size = size, .color = look::kPanel});
    UIPicture(panel, {.name = "Star",
                      .path = "PICTURES/Star.png",
                      .anchor = kTop,
                      .pos = {0, -90},
                      .size = {110, 110},
                      .fallback = look::kGold,
                      .tinted = true});
    UILabel(panel, {.name = "TxtDone",
                    .term = "App/ChallengeCompleted",
                    .anchor = kTop,
                    .pos = {0, -190},
                    .size = {560, 64},
                    .fontSize = look::kTitleSize,
                    .color = look::kGold});
    // Has the same 4:3 shape as the picture in play. Its frame is 316 high and ends at 556, and
    // the song title below begins at 570.
    ctrl._DonePicture = &PictureFrame(panel, "_DonePicture", 240, {400, 300});
    // Has no text yet; OpenTheBoard fills in the title once the stage's song is known.
    rt::Node& song = UILabel(panel, {.name = "_TxtSongDone",
                                     .anchor = kTop,
                                     .pos = {0, -600},
                                     .size = {560, 60},
                                     .fontSize = look::kHeadingSize,
                                     .color = look::kText});
    ctrl._TxtSongDone = song.Get<rt::Text>();
    UIButton(panel, {.name = "ClickGoHome",
                     .label = gamekit::GameText("App/Home"),
                     .anchor = kBottom,
                     .pos = {0, 80},
                     .size = {300, 96},
                     .onClick = [&ctrl] { ctrl.ClickGoHome(); }});
    // Shown by TheChallengeCompleted, after it has hidden the other containers.
    panel.SetActive(false);
    ctrl._Completion = &panel;
}

}  // namespace

void BuildP2SScene(rt::Node& root) {
    // The controller comes first, since the builders below store their nodes in it and bind their
    // buttons to it.
    auto& ctrl = gamekit::AddControl<WC_P2S>(root, "WC_P2S");
    auto& player = ctrl.node().Add<rt::AudioPlayer>();
    // The player has no clip yet, and the song is to be heard only when TheChallengeCompleted
    // plays it.
    player.playOnAwake = false;
    ctrl.mPlayer = &player;

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    BuildPlay(canvas, ctrl);
    BuildPregame(canvas, ctrl);
    BuildCompletion(canvas, ctrl);
}
