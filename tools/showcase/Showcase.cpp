/*
 * Builds a demonstration scene by hand: a row of bobbing sprites behind a canvas that holds two
 * pages of widgets. Scene building creates the nodes, wires their handlers and hands the animated
 * ones to a control component on the canvas, which then drives them with routines and a frame
 * update. Handlers keep references to nodes of the same scene, so those nodes must live as long as
 * the handlers can fire. One function switches the pages and the state of the two page buttons
 * together.
 */
#include "tools/showcase/Showcase.h"

#include <SDL.h>

#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/routine/Routine.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Draggable.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"
#include "runtime/ui/VerticalLayout.h"

namespace rt {

namespace {
constexpr Color kPanel{0.16f, 0.17f, 0.25f, 1};
constexpr Color kAccent{0.95f, 0.45f, 0.6f, 1};

// The anchor {0.5, 1} is the middle of the parent's top edge, so y is negative going down and pos
// gives the label's centre. A label that fills a box 90 high therefore sits at y = -45.
Node& Label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize = 30, TextAnchor a = TextAnchor::MiddleCenter) {
    Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 1}, pos, size);
    n.Add<Text>(text, fontSize, a);
    return n;
}

// Uses the same placing as Label, with a plain coloured image that callers later fetch to set
// fills or colours.
Node& Box(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
    Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 1}, pos, size);
    n.Add<Image>(c);
    return n;
}

// Drives the animated parts of the showcase with timed sequences.
class ShowcaseControl : public Component {
  public:
    // BuildBasicsPage sets these four; they must be set before Start and Update run, which use
    // them without a test.
    Node* clockFill = nullptr;
    Node* counter = nullptr;
    Node* spinner = nullptr;
    Node* typed = nullptr;
    int ticks = 0;

    void Start() override {
        StartRoutine(RunClock());
        StartRoutine(RunCounter());
    }

    // Refills the clock and lets it drain over three seconds, again and again.
    Routine RunClock() {
        auto* img = clockFill->Get<Image>();
        while (true) {
            img->SetFillAmount(1);
            tw::FillTo(*img, 0, 3).SetEase(Ease::Linear);
            co_await WaitSeconds(3);
            // Puts the refill after the rest of the frame in which the wait ends, so that it comes
            // after that frame's tween step.
            co_await WaitEndOfFrame();
        }
    }

    // Counts seconds and, at 4, 8, 12 and so on, replays the typed text. The replay takes 1.5
    // seconds, so it ends well before the next one.
    Routine RunCounter() {
        while (true) {
            co_await WaitSeconds(1);
            ++ticks;
            counter->Get<Text>()->SetText("Seconds waited: <b>" + std::to_string(ticks) + "</b>");
            if (ticks % 4 == 0) tw::Typewriter(*typed->Get<Text>(), 1.5f);
        }
    }

    void Update() override {
        // Scaling by the frame time keeps the speed at 90 a second at any frame rate: a frame of
        // 1/60 s turns it by 1.5.
        spinner->SetLocalRotation(spinner->LocalRotation() - 90 * Time().deltaTime);
    }
};

// A small book icon drawn into a texture (no files needed); empty without a renderer.
Sprite BookIcon() {
    Renderer* r = Engine::Get().GetRenderer();
    // The dropdown items are still made in this case, just with an empty sprite.
    if (!r) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    // Each is x, y, width, height. They are filled in this order because the spine covers the
    // cover's left five columns and the page line lies on the cover.
    SDL_Rect cover{4, 3, 24, 26}, spine{4, 3, 5, 26}, page{12, 8, 12, 3};
    SDL_FillRect(s, &cover, SDL_MapRGBA(s->format, 120, 200, 255, 255));
    SDL_FillRect(s, &spine, SDL_MapRGBA(s->format, 40, 90, 170, 255));
    SDL_FillRect(s, &page, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    auto tex = r->FromSurface(s);
    // The surface is released whether or not a texture came of it.
    SDL_FreeSurface(s);
    return tex ? Sprite::Whole(tex) : Sprite{};
}

// A piece that snaps onto the slot it is dropped on, or glides back home.
void MakePiece(Node& page, const std::string& name, Vec2 pos, Color c, Text& status) {
    Node& piece = Box(page, name, pos, {90, 90}, c);
    // The label is what follows the first five characters of the name: "PIECEA" shows "A". A name
    // shorter than five would make substr throw.
    Label(piece, "Txt" + name, name.substr(5), {0, -45}, {90, 90}, 30);
    auto& area = piece.Add<UITriggerArea>();
    // The slots hold the mirror image, layer 2 and mask 4, so a change here needs the same change
    // there.
    area.layer = 4;  // pieces meet slots only
    area.mask = 2;
    auto& drag = piece.Add<Draggable>();
    drag.bringToFront = true;
    // Read after Box has placed the piece, and copied into the drop handler as the place to return
    // to.
    Vec2 home = piece.AnchoredPosition();
    // The slot under the piece; trigger exits clear it before a slot can go away.
    auto holder = std::make_shared<UITriggerArea*>(nullptr);
    // The three handlers outlive this function, so they share the current slot through a pointer
    // they own together; a local variable would be gone by then.
    area.onEnter = [holder](UITriggerArea& slot) {
        *holder = &slot;
        slot.node().Get<Image>()->color = kAccent;
    };
    area.onExit = [holder](UITriggerArea& slot) {
        slot.node().Get<Image>()->color = kPanel;
        // A piece can enter the next slot before it leaves the last one. Then the holder already
        // names the new slot, and the late exit must not clear it.
        if (*holder == &slot) *holder = nullptr;
    };
    // Stops a glide home that is still running, which would otherwise keep pulling the piece away
    // from the pointer.
    drag.onBeginDrag = [&piece](const PointerEvent&) { tw::KillOf(piece); };
    drag.onEndDrag = [&piece, &status, holder, home, name](const PointerEvent&) {
        if (*holder) {
            // Takes the slot's overall position rather than its anchored one, so piece and slot
            // need not be placed relative to the same anchor.
            piece.SetPosition((*holder)->node().Position());
            // Skips the seven letters of "CTNSlot", so "CTNSlot2" is reported as slot 2.
            status.SetText("Piece " + name.substr(5) + " on slot " +
                           (*holder)->node().Name().substr(7));
        } else {
            tw::MoveAnchored(piece, home, 0.3f);
            status.SetText("Drag the pieces onto the slots");
        }
    };
}

// Besides laying out the page, hands the clock, spinner, counter and typed text to the control
// component.
void BuildBasicsPage(Node& page, ShowcaseControl& ctl) {
    Label(page, "TxtLanguages",
          "Tiếng Việt · русский · Español · <i>français</i> · <color=#ffcc33>português</color>",
          {0, -130}, {680, 50}, 26);

    // Buttons: normal, disabled, and one inside a non-interactable fade group.
    Node& btn = Box(page, "ClickPlay", {-170, -220}, {300, 90}, kAccent);
    Label(btn, "TxtPlay", "Play", {0, -45}, {300, 90}, 34);
    Node& status = Label(page, "TxtStatus", "Tap Play", {170, -220}, {320, 90}, 28);
    btn.Add<Button>([&status, &btn] {
        // Static, so the count goes on if the scene is built again in the same run.
        static int clicks = 0;
        status.Get<Text>()->SetText("Clicked " + std::to_string(++clicks) + "×");
        tw::ShakeScale(btn, {.duration = 0.4f, .strength = {0.2f, 0.2f}});
    });
    Node& off = Box(page, "ClickDisabled", {-170, -330}, {300, 80}, {0.4f, 0.6f, 0.9f, 1});
    Label(off, "TxtDisabled", "Disabled", {0, -40}, {300, 80}, 30);
    off.Add<Button>().interactable = false;
    Node& group = page.AddUIChild("CTNFaded");
    group.Place({0.5f, 1}, {170, -330}, {320, 80});
    // The button inside keeps its own interactable setting; here it is the group that turns it
    // off, unlike the disabled button above.
    group.Add<FadeGroup>(0.5f).interactable = false;
    Node& gb = Box(group, "ClickInGroup", {0, -40}, {320, 80}, {0.5f, 0.9f, 0.5f, 1});
    Label(gb, "TxtInGroup", "Faded group", {0, -40}, {320, 80}, 30);
    gb.Add<Button>();

    // Fills: horizontal, vertical and a radial clock.
    Node& bar = Box(page, "ImgBar", {-170, -450}, {300, 40}, {0.3f, 0.9f, 0.6f, 1});
    bar.Get<Image>()->fillMethod = FillMethod::Horizontal;
    // Shows 65% of the bar, 195 of its 300 units.
    bar.Get<Image>()->fillAmount = 0.65f;
    Node& vbar = Box(page, "ImgVBar", {60, -480}, {40, 100}, {0.9f, 0.8f, 0.3f, 1});
    vbar.Get<Image>()->fillMethod = FillMethod::Vertical;
    vbar.Get<Image>()->fillAmount = 0.4f;
    Node& clock = Box(page, "ImgClock", {230, -480}, {120, 120}, {1, 0.5f, 0.3f, 1});
    clock.Get<Image>()->fillMethod = FillMethod::Radial360;
    // No fill amount is set here because RunClock does so.
    ctl.clockFill = &clock;

    // A rotated mask clipping a spinning bar and a wrapped text.
    Node& mask = Box(page, "CTNMask", {-170, -650}, {260, 180}, kPanel);
    mask.Add<Mask>();
    mask.SetLocalRotation(12);
    Node& spin = Box(mask, "ImgSpinner", {0, -90}, {360, 24}, kAccent);
    // Moves the anchor from the top edge, where Box puts it, to the middle of the mask, so the bar
    // turns about the mask's centre. At 360 long it exceeds the box's diagonal of about 316, so
    // its ends are clipped at every angle.
    spin.Place({0.5f, 0.5f}, {0, 0}, {360, 24});
    ctl.spinner = &spin;
    Label(mask, "TxtWrapped", "A long text that wraps inside the mask and is clipped at its edges.",
          {0, -90}, {230, 160}, 24, TextAnchor::UpperLeft);

    Node& fit = Box(page, "CTNBestFit", {170, -650}, {300, 120}, kPanel);
    Node& fitText = Label(fit, "TxtBestFit", "Best fit shrinks this sentence until it fits the box",
                          {0, -60}, {280, 110}, 48);
    // The 48 given above is the size to shrink from.
    fitText.Get<Text>()->bestFit = true;

    ctl.counter = &Label(page, "TxtCounter", "Seconds waited: 0", {0, -820}, {680, 50}, 30);
    ctl.typed =
        &Label(page, "TxtTyped", "<color=#88ddff>Typewriter</color> text, one letter at a time.",
               {0, -890}, {680, 50}, 28);
    Node& plain = Label(page, "TxtPlain", "Plain mode shows <b>tags</b> as they are", {0, -950},
                        {680, 50}, 26);
    // Turns tag parsing off for this label, so the <b> marks appear as text.
    plain.Get<Text>()->rich = false;
}

void BuildWidgetsPage(Node& page) {
    // A dropdown with icons, and a slider with whole numbers.
    Label(page, "TxtChapterCaption", "Chapter", {-240, -150}, {200, 70}, 30,
          TextAnchor::MiddleLeft);
    Dropdown& dd = MakeDropdown(page, "DDChapter", {420, 70}, true);
    dd.node().Place({0.5f, 1}, {110, -150}, {420, 70});
    // Made once and shared by the twelve items.
    Sprite book = BookIcon();
    for (int i = 1; i <= 12; ++i) dd.AddItem("chap " + std::to_string(i), book);
    Node& picked = Label(page, "TxtPicked", "Pick a chapter", {110, -222}, {420, 44}, 24);
    // The value is the item's position in the list, from 0, so picking the first item gives "chap
    // 1".
    dd.onValueChanged = [&picked, &dd](int v) {
        picked.Get<Text>()->SetText("Picked " + dd.items[size_t(v)].text);
    };

    Node& volume =
        Label(page, "TxtVolume", "Volume 7", {-240, -300}, {200, 60}, 30, TextAnchor::MiddleLeft);
    Slider& slider = MakeSlider(page, "SLDVolume", {420, 44});
    slider.node().Place({0.5f, 1}, {110, -300}, {420, 44});
    // The maximum is set before the value so that 7 lies inside the range. The value is then set
    // without notifying, as the label already reads "Volume 7".
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(7);
    slider.onValueChanged = [&volume](float v) {
        volume.Get<Text>()->SetText("Volume " + std::to_string(int(v)));
    };

    // A scrolling column of texts (heights from the text) and buttons.
    Label(page, "TxtScrollCaption", "Scroll view", {-175, -375}, {330, 40}, 26);
    Node& viewport = Box(page, "SCRNotes", {-175, -400}, {330, 320}, kPanel);
    // Placed again with the pivot on the top edge, so y = -400 is where the box begins and it runs
    // down to -720.
    viewport.Place({0.5f, 1}, {-175, -400}, {330, 320}, {0.5f, 1});
    viewport.Add<Mask>();
    Node& content = viewport.AddUIChild("CTNContent");
    // Anchored to both top corners of the viewport. With a size delta of 0 across, the column is
    // as wide as the viewport, and its height comes from the fitHeight setting below.
    content.Layout().anchorMin = {0, 1};
    content.Layout().anchorMax = {1, 1};
    content.Layout().pivot = {0.5f, 1};
    content.Layout().sizeDelta = {0, 0};
    auto& column = content.Add<VerticalLayout>();
    column.padding = {14, 14, 12, 12};
    column.spacing = 10;
    column.heightFromText = true;
    column.fitHeight = true;
    viewport.Add<ScrollView>().content = &content;
    Node& tapped =
        Label(page, "TxtTapped", "Drag the list; tap a row", {-175, -745}, {330, 36}, 22);
    const char* notes[] = {
        "Drag this list up and down: it glides on and slows down.",
        "Rows take the height their text needs.",
        "Short row.",
        "The list never leaves its window, and a list shorter than its window stays at the top.",
    };
    // The count must match the notes array. Each round adds a text and the button that follows it.
    for (int i = 0; i < 4; ++i) {
        Node& note = content.AddUIChild("TxtNote" + std::to_string(i));
        note.Add<Text>(notes[i], 24, TextAnchor::UpperLeft);
        Node& row = content.AddUIChild("ClickRow" + std::to_string(i + 1));
        row.Layout().sizeDelta = {0, 56};
        row.Add<Image>(Color{0.3f, 0.32f, 0.45f, 1});
        Label(row, "TxtRow", "Row button " + std::to_string(i + 1), {0, -28}, {300, 56}, 24);
        // Copies i, which is gone once the loop ends, but refers to the label, which is part of
        // the scene.
        row.Add<Button>(
            [&tapped, i] { tapped.Get<Text>()->SetText("Tapped row " + std::to_string(i + 1)); });
    }

    // Seven cells in a grid of three columns.
    Label(page, "TxtGridCaption", "Grid layout", {175, -375}, {330, 40}, 26);
    Node& grid = Box(page, "CTNGrid", {175, -400}, {330, 320}, kPanel);
    grid.Place({0.5f, 1}, {175, -400}, {330, 320}, {0.5f, 1});
    auto& gl = grid.Add<GridLayout>();
    // Three columns take 3 * 96 + 2 * 10 + 12 = 320 of the 330 across. Seven cells make three
    // rows, 3 * 92 + 2 * 10 + 24 = 320, exactly the box's height, so larger cells or an eighth and
    // further row would need a larger box.
    gl.cellSize = {96, 92};
    gl.spacing = {10, 10};
    gl.padding = {6, 6, 12, 12};
    gl.columns = 3;
    gl.childAlignment = ChildAlignment::UpperCenter;
    for (int i = 0; i < 7; ++i) {
        Node& cell = grid.AddUIChild("ImgCell" + std::to_string(i + 1));
        // Runs from the accent colour at the first cell to blue at the seventh; 6.0f avoids an
        // integer division that would give 0 until the last.
        cell.Add<Image>(Color::Lerp(kAccent, {0.4f, 0.8f, 1, 1}, i / 6.0f));
        Label(cell, "TxtCell", std::to_string(i + 1), {0, -46}, {96, 92}, 32);
    }

    // Drag and drop: pieces find the slots through trigger areas.
    Node& dropStatus =
        Label(page, "TxtDrop", "Drag the pieces onto the slots", {0, -790}, {680, 40}, 26);
    for (int i = 0; i < 3; ++i) {
        Node& slot = Box(page, "CTNSlot" + std::to_string(i + 1), {-250 + i * 140.0f, -830},
                         {120, 120}, kPanel);
        // Sets the final height, y = -900, level with the pieces. The slots' centres are at x =
        // -250, -110 and 30.
        slot.Place({0.5f, 1}, {-250 + i * 140.0f, -900}, {120, 120});
        Label(slot, "TxtSlot", "slot " + std::to_string(i + 1), {0, -60}, {120, 120}, 22);
        auto& area = slot.Add<UITriggerArea>();
        area.layer = 2;
        area.mask = 4;
    }
    // Both pieces start to the right of the last slot, whose edge is at x = 90; the nearer piece
    // begins at 135, so neither starts on a slot.
    MakePiece(page, "PIECEA", {180, -900}, {0.4f, 0.8f, 1, 1}, *dropStatus.Get<Text>());
    MakePiece(page, "PIECEB", {290, -900}, {0.9f, 0.8f, 0.3f, 1}, *dropStatus.Get<Text>());
}

// Two pages of widgets, switched by the buttons beside the pulsing box.
Node& PageButton(Node& canvas, const std::string& name, const std::string& label, float x) {
    Node& b = Box(canvas, name, {x, -1040}, {220, 64}, {0.3f, 0.32f, 0.45f, 1});
    b.Place({0.5f, 1}, {x, -1040}, {220, 64});
    Label(b, "Txt" + name, label, {0, -32}, {220, 64}, 28);
    // Returned without a Button component: the caller adds it, because its handler needs both page
    // buttons to exist.
    return b;
}
}  // namespace

// Registers the builder under a name; the scene's nodes are made when the engine calls it with a
// root.
void RegisterShowcase(Engine& engine) {
    engine.RegisterScene("Showcase", [](Node& root) {
        // World layer: a few sprites under the camera.
        Node& world = root.AddChild("World");
        for (int i = 0; i < 5; ++i) {
            Node& s = world.AddChild("Sprite" + std::to_string(i));
            s.SetLocalPosition({-2.4f + i * 1.2f, -4.4f});
            s.SetLocalScale(0.5f);
            auto& sr = s.Add<SpriteRenderer>();
            sr.size = {1, 1};
            sr.color = Color::Lerp(kAccent, {0.4f, 0.8f, 1, 1}, i / 4.0f);
            // The target differs from the start in height alone, by 0.4. The loop count of -1
            // repeats the move without end, and true makes it go back and forth.
            tw::MoveLocal(s, {-2.4f + i * 1.2f, -4.0f}, 1.2f)
                .SetLoops(-1, true)
                .SetEase(Ease::InOutSine);
        }

        Node& canvas = MakeCanvas(root, "Canvas");
        // Added before the pages, since BuildBasicsPage fills in its pointers.
        auto& ctl = canvas.Add<ShowcaseControl>();
        Label(canvas, "TxtTitle", "<b>Runtime showcase</b>", {0, -60}, {680, 70}, 44);

        Node& basics = canvas.AddUIChild("CTNPageBasics");
        basics.Stretch();
        BuildBasicsPage(basics, ctl);
        Node& widgets = canvas.AddUIChild("CTNPageWidgets");
        widgets.Stretch();
        BuildWidgetsPage(widgets);
        widgets.SetActive(false);

        Node& pulse = Box(canvas, "ImgPulse", {0, -1040}, {120, 60}, {0.6f, 0.5f, 1, 1});
        // The size changes over 0.6 seconds and the colour over 1.2, so the box swells and shrinks
        // once for each colour change.
        tw::ScaleTo(pulse, 1.3f, 0.6f).SetLoops(-1, true);
        tw::ColorTo(*pulse.Get<Image>(), {1, 0.8f, 0.4f, 1}, 1.2f).SetLoops(-1, true);

        Node& toBasics = PageButton(canvas, "ClickPageBasics", "‹ Basics", -230);
        Node& toWidgets = PageButton(canvas, "ClickPageWidgets", "Widgets ›", 230);
        // Shows one page and disables the button that leads to it. It fetches both Button
        // components, so it can be called only after the two Add calls below.
        auto show = [&basics, &widgets, &toBasics, &toWidgets](bool second) {
            basics.SetActive(!second);
            widgets.SetActive(second);
            toBasics.Get<Button>()->interactable = second;
            toWidgets.Get<Button>()->interactable = !second;
        };
        // The handler holds its own copy of show, as the local one ends with the builder; the
        // references inside it lead to scene nodes.
        toBasics.Add<Button>([show] { show(false); });
        toWidgets.Add<Button>([show] { show(true); });
        // Sets the opening state through the same path as a tap: basics shown, its button disabled
        // and the other one enabled.
        show(false);
    });
}

}  // namespace rt
