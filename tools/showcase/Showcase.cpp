#include "tools/showcase/Showcase.h"

#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/routine/Routine.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/Text.h"

namespace rt {

namespace {
constexpr Color kPanel{0.16f, 0.17f, 0.25f, 1};
constexpr Color kAccent{0.95f, 0.45f, 0.6f, 1};

Node& Label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize = 30, TextAnchor a = TextAnchor::MiddleCenter) {
    Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 1}, pos, size);
    n.Add<Text>(text, fontSize, a);
    return n;
}

Node& Box(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
    Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 1}, pos, size);
    n.Add<Image>(c);
    return n;
}

// Drives the animated parts of the showcase with timed sequences.
class ShowcaseControl : public Component {
  public:
    Node* clockFill = nullptr;
    Node* counter = nullptr;
    Node* spinner = nullptr;
    Node* typed = nullptr;
    int ticks = 0;

    void Start() override {
        StartRoutine(RunClock());
        StartRoutine(RunCounter());
    }

    Routine RunClock() {
        auto* img = clockFill->Get<Image>();
        while (true) {
            img->SetFillAmount(1);
            tw::FillTo(*img, 0, 3).SetEase(Ease::Linear);
            co_await WaitSeconds(3);
            co_await WaitEndOfFrame();
        }
    }

    Routine RunCounter() {
        while (true) {
            co_await WaitSeconds(1);
            ++ticks;
            counter->Get<Text>()->SetText("Seconds waited: <b>" + std::to_string(ticks) + "</b>");
            if (ticks % 4 == 0) tw::Typewriter(*typed->Get<Text>(), 1.5f);
        }
    }

    void Update() override {
        spinner->SetLocalRotation(spinner->LocalRotation() - 90 * Time().deltaTime);
    }
};
}  // namespace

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
            tw::MoveLocal(s, {-2.4f + i * 1.2f, -4.0f}, 1.2f)
                .SetLoops(-1, true)
                .SetEase(Ease::InOutSine);
        }

        Node& canvas = MakeCanvas(root, "Canvas");
        auto& ctl = canvas.Add<ShowcaseControl>();
        Label(canvas, "TxtTitle", "<b>Runtime showcase</b>", {0, -60}, {680, 70}, 44);
        Label(canvas, "TxtLanguages",
              "Tiếng Việt · русский · Español · <i>français</i> · <color=#ffcc33>português</color>",
              {0, -130}, {680, 50}, 26);

        // Buttons: normal, disabled, and one inside a non-interactable fade group.
        Node& btn = Box(canvas, "ClickPlay", {-170, -220}, {300, 90}, kAccent);
        Label(btn, "TxtPlay", "Play", {0, -45}, {300, 90}, 34);
        Node& status = Label(canvas, "TxtStatus", "Tap Play", {170, -220}, {320, 90}, 28);
        btn.Add<Button>([&status, &btn] {
            static int clicks = 0;
            status.Get<Text>()->SetText("Clicked " + std::to_string(++clicks) + "×");
            tw::ShakeScale(btn, 0.4f, {0.2f, 0.2f});
        });
        Node& off = Box(canvas, "ClickDisabled", {-170, -330}, {300, 80}, {0.4f, 0.6f, 0.9f, 1});
        Label(off, "TxtDisabled", "Disabled", {0, -40}, {300, 80}, 30);
        off.Add<Button>().interactable = false;
        Node& group = canvas.AddUIChild("CTNFaded");
        group.Place({0.5f, 1}, {170, -330}, {320, 80});
        group.Add<FadeGroup>(0.5f).interactable = false;
        Node& gb = Box(group, "ClickInGroup", {0, -40}, {320, 80}, {0.5f, 0.9f, 0.5f, 1});
        Label(gb, "TxtInGroup", "Faded group", {0, -40}, {320, 80}, 30);
        gb.Add<Button>();

        // Fills: horizontal, vertical and a radial clock.
        Node& bar = Box(canvas, "ImgBar", {-170, -450}, {300, 40}, {0.3f, 0.9f, 0.6f, 1});
        bar.Get<Image>()->fillMethod = FillMethod::Horizontal;
        bar.Get<Image>()->fillAmount = 0.65f;
        Node& vbar = Box(canvas, "ImgVBar", {60, -480}, {40, 100}, {0.9f, 0.8f, 0.3f, 1});
        vbar.Get<Image>()->fillMethod = FillMethod::Vertical;
        vbar.Get<Image>()->fillAmount = 0.4f;
        Node& clock = Box(canvas, "ImgClock", {230, -480}, {120, 120}, {1, 0.5f, 0.3f, 1});
        clock.Get<Image>()->fillMethod = FillMethod::Radial360;
        ctl.clockFill = &clock;

        // A rotated mask clipping a spinning bar and a wrapped text.
        Node& mask = Box(canvas, "CTNMask", {-170, -650}, {260, 180}, kPanel);
        mask.Add<Mask>();
        mask.SetLocalRotation(12);
        Node& spin = Box(mask, "ImgSpinner", {0, -90}, {360, 24}, kAccent);
        spin.Place({0.5f, 0.5f}, {0, 0}, {360, 24});
        ctl.spinner = &spin;
        Node& wrapped = Label(mask, "TxtWrapped",
                              "A long text that wraps inside the mask and is clipped at its edges.",
                              {0, -90}, {230, 160}, 24, TextAnchor::UpperLeft);
        (void)wrapped;

        Node& fit = Box(canvas, "CTNBestFit", {170, -650}, {300, 120}, kPanel);
        Node& fitText =
            Label(fit, "TxtBestFit", "Best fit shrinks this sentence until it fits the box",
                  {0, -60}, {280, 110}, 48);
        fitText.Get<Text>()->bestFit = true;

        ctl.counter = &Label(canvas, "TxtCounter", "Seconds waited: 0", {0, -820}, {680, 50}, 30);
        ctl.typed = &Label(canvas, "TxtTyped",
                           "<color=#88ddff>Typewriter</color> text, one letter at a time.",
                           {0, -890}, {680, 50}, 28);
        Node& plain = Label(canvas, "TxtPlain", "Plain mode shows <b>tags</b> as they are",
                            {0, -950}, {680, 50}, 26);
        plain.Get<Text>()->rich = false;

        Node& pulse = Box(canvas, "ImgPulse", {0, -1040}, {120, 60}, {0.6f, 0.5f, 1, 1});
        tw::ScaleTo(pulse, 1.3f, 0.6f).SetLoops(-1, true);
        tw::ColorTo(*pulse.Get<Image>(), {1, 0.8f, 0.4f, 1}, 1.2f).SetLoops(-1, true);
    });
}

}  // namespace rt
