/*
 * Owns the scene and persistent node trees, the registered systems and the frame loop that drives
 * them. Run turns SDL events into input and calls Step, which routes that input, wakes new
 * components, runs updates, fixed steps, routines and tweens, and then draws. Nodes given to
 * QueueDestroy and scenes asked for with LoadScene wait until the end of Step, when the frame's
 * callbacks have returned; LoadSceneNow switches at once. Destruction notices pass through here to
 * the routines, events, tweens and systems, so that they can drop their links.
 */
#include "runtime/core/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/core/System.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Graphic.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextRenderer.h"
#include "runtime/routine/RoutineScheduler.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/BackHandler.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Mask.h"

#ifndef VYR_DEFAULT_FONT
#define VYR_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace rt {

namespace {
// The engine constructed last. Get and Time dereference it without a check, so they need a living
// engine; Current may return null.
Engine* gCurrent = nullptr;
}

Engine& Engine::Get() {
    return *gCurrent;
}
Engine* Engine::Current() {
    return gCurrent;
}
const GameClock& Time() {
    return gCurrent->Clock();
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    gCurrent = this;
    width_ = config_.width;
    height_ = config_.height;
    // Stops SDL from turning touches into mouse events and the reverse. Run handles both kinds, so
    // one tap would otherwise arrive as two pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (!TTF_WasInit()) TTF_Init();
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    TextRenderer::SetFontPath(config_.fontPath.empty() ? VYR_DEFAULT_FONT : config_.fontPath);
    if (!TextRenderer::FontsAvailable()) LogError("font not found; texts will not be drawn");

    input_ = std::make_unique<Input>();
    routines_ = std::make_unique<RoutineScheduler>();
    tweens_ = std::make_unique<TweenManager>();
    events_ = std::make_unique<EventSystem>(*this);
    camera_ = std::make_unique<Camera>();
    std::string err;
    if (!config_.headless) {
        renderer_ = Renderer::CreateWindow(config_.title, width_, height_, &err);
        if (!renderer_) LogError(err);
    } else if (config_.rasterize) {
        renderer_ = Renderer::CreateOffscreen(width_, height_, &err);
        if (!renderer_) LogError("offscreen renderer: " + err);
    }
    // The size the renderer really has replaces the configured one. This must come before
    // SetScreen, since the camera takes its screen size from here.
    if (renderer_) {
        width_ = renderer_->Width();
        height_ = renderer_->Height();
    }
    camera_->SetScreen(ScreenSize());
    sceneRoot_ = std::make_unique<Node>("");
    persistentRoot_ = std::make_unique<Node>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Destroy with the hooks so that subsystems drop their links first.
    if (sceneRoot_) sceneRoot_->DestroyNow();
    if (persistentRoot_) persistentRoot_->DestroyNow();
    // Nodes go before the systems, tweens and routines, because the destruction notices call into
    // all of those.
    sceneRoot_.reset();
    persistentRoot_.reset();
    routines_->StopAll();
    systems_.clear();
    tweens_.reset();
    routines_.reset();
    renderer_.reset();
    TextRenderer::Shutdown();
    // An engine constructed later may have taken over; its pointer must survive this one.
    if (gCurrent == this) gCurrent = nullptr;
}

bool Engine::HasRenderer() const {
    return renderer_ != nullptr;
}

void Engine::SetScreenSize(int w, int h) {
    // A reported size of 0 by 0 becomes 1 by 1.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    if (renderer_) renderer_->Resize(width_, height_);
    camera_->SetScreen(ScreenSize());
}

Vec2 Engine::PixelToCanvas(Vec2 px) const {
    float s = CanvasScale();
    // Pixel y grows downwards and canvas y upwards. With height 1000 and scale 2, pixel (100, 200)
    // becomes canvas (50, 400), and CanvasToPixel gives (100, 200) back.
    return {px.x / s, (height_ - px.y) / s};
}

Vec2 Engine::CanvasToPixel(Vec2 c) const {
    float s = CanvasScale();
    return {c.x * s, height_ - c.y * s};
}

Affine Engine::CanvasToScreen() const {
    float s = CanvasScale();
    // The mapping of CanvasToPixel as a matrix: scale by s, flip y, then shift by the height.
    return Affine{s, 0, 0, -s, 0, float(height_)};
}

// --- scenes ------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    names.reserve(scenes_.size());
    for (auto& [name, builder] : scenes_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        LogError("no scene named '" + name + "'");
        return;
    }
    // Only noted here; Step switches at the end of the frame. A second call in the same frame
    // replaces the first, and an unknown name leaves an earlier request standing.
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        LogError("no scene named '" + name + "'");
        return;
    }
    // The old scene's nodes are freed before this returns, so code belonging to one of them must
    // not touch its own members afterwards.
    ReplaceScene(name);
}

// The name is taken by value because Step passes pendingScene_, which is cleared below.
void Engine::ReplaceScene(std::string name) {
    ++generation_;
    pendingScene_.clear();
    events_->CancelAll();
    // The new root is in place before the old tree is destroyed. A QueueDestroy from a hook of the
    // old tree then finds a root that is neither of the engine's and is ignored, so no pointer
    // into the freed tree stays queued.
    std::unique_ptr<Node> old = std::move(sceneRoot_);
    sceneRoot_ = std::make_unique<Node>(name);
    old->DestroyNow();
    old.reset();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneReplaced();
    camera_->position = {0, 0};
    fixedAccumulator_ = 0;
    sceneName_ = name;
    buildingScene_ = true;
    // Calls a copy, so the builder stays valid even if it registers its own scene name again while
    // running.
    SceneBuilder builder = scenes_[name];
    builder(*sceneRoot_);
    buildingScene_ = false;
    // Runs once the whole tree stands, so an Awake queued during the build can find nodes that
    // were built after its own.
    FlushAwake();
    // Pictures and sounds only the old scene used go now, those the new one shares stay.
    if (renderer_) renderer_->UnloadUnused();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneBuilt();
}

void Engine::MakePersistent(Node& node) {
    if (node.Root() == persistentRoot_.get()) return;
    node.SetParent(*persistentRoot_, true);
}

Node* Engine::FindNode(std::string_view name) const {
    // The scene is searched before the persistent tree, so a scene node wins when both have the
    // name.
    if (Node* n = sceneRoot_->Find(name)) return n;
    return persistentRoot_->Find(name);
}

namespace {
// Depth first, comparing a child before its descendants. An inactive or destroyed node hides its
// whole subtree, and n itself is not compared.
Node* FindActive(Node& n, std::string_view name) {
    for (auto& c : n.Children()) {
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        if (c->Name() == name) return c.get();
        if (Node* r = FindActive(*c, name)) return r;
    }
    return nullptr;
}
void Visit(Node& n, const std::function<void(Node&)>& fn, bool activeOnly) {
    if (n.IsDestroyed() || (activeOnly && !n.ActiveSelf())) return;
    fn(n);
    // The size is read again on each round, so children that fn appends are visited too.
    for (size_t i = 0; i < n.Children().size(); ++i) Visit(*n.Children()[i], fn, activeOnly);
}
}  // namespace

Node* Engine::FindActiveNode(std::string_view name) const {
    if (Node* n = FindActive(*sceneRoot_, name)) return n;
    return FindActive(*persistentRoot_, name);
}

void Engine::ForEachNode(const std::function<void(Node&)>& fn, bool activeOnly) const {
    Visit(*sceneRoot_, fn, activeOnly);
    Visit(*persistentRoot_, fn, activeOnly);
}

// --- life cycle hooks ------------------------------------------------------------------------

void Engine::QueueDestroy(Node& node) {
    // Nodes of a scene being replaced go with it.
    Node* root = node.Root();
    if (root != sceneRoot_.get() && root != persistentRoot_.get()) return;
    destroyQueue_.push_back(&node);
}

void Engine::QueueAwake(Component& c) {
    awakeQueue_.push_back(&c);
}

void Engine::NotifyComponentDestroyed(Component& c) {
    routines_->StopAllOf(&c);
    events_->Forget(c);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnComponentDestroyed(c);
    // The queue holds raw pointers, so a component destroyed before its Awake must leave it or
    // FlushAwake would follow a dangling one.
    awakeQueue_.erase(std::remove(awakeQueue_.begin(), awakeQueue_.end(), &c), awakeQueue_.end());
}

void Engine::NotifyNodeDestroyed(Node& n) {
    if (tweens_) tweens_->OnNodeDestroyed(n);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnNodeDestroyed(n);
}

void Engine::FlushAwake() {
    // Works in two passes: with A and B queued, both Awake calls come before either OnEnable, so
    // OnEnable can rely on what the others set up in Awake. The swap leaves components queued by
    // these callbacks for the next flush.
    std::vector<Component*> queue;
    queue.swap(awakeQueue_);
    for (Component* c : queue) {
        if (c->destroyed_ || !c->node_->ActiveInHierarchy() || c->awoken_) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : queue) {
        // Awake may have disabled or destroyed a component, and SetEnabled may have delivered its
        // OnEnable already; each case is skipped here.
        if (c->destroyed_ || !c->awoken_ || !c->enabled_ || c->enabledCalled_) continue;
        if (!c->node_->ActiveInHierarchy()) continue;
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Engine::DestroyPending() {
    // Destroying a node can queue further nodes; the loop goes on until none are left, so they go
    // in the same frame.
    while (!destroyQueue_.empty()) {
        std::vector<Node*> queue;
        queue.swap(destroyQueue_);
        for (Node* n : queue) {
            Node* parent = n->Parent();
            n->DestroyNow();
            if (!parent) continue;
            auto& sib = parent->children_;
            // Looked up only after DestroyNow, whose hooks may have changed the sibling list.
            // Erasing the entry releases the parent's ownership of the node.
            auto it = std::find_if(sib.begin(), sib.end(), [n](auto& c) { return c.get() == n; });
            if (it != sib.end()) sib.erase(it);
        }
    }
}

System& Engine::AddSystem(std::unique_ptr<System> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

// --- frame -------------------------------------------------------------------------------------

void Engine::RunUpdates(int phase) {
    // Gathers the active components first and calls them from a separate list, so callbacks can
    // add nodes without disturbing the walk. What they add waits for a later pass. Phase 0 is
    // Update, 1 is FixedUpdate and any other value LateUpdate.
    updateList_.clear();
    ForEachNode(
        [this](Node& n) {
            for (auto& c : n.components_)
                if (c->enabled_ && c->awoken_ && !c->destroyed_) updateList_.push_back(c.get());
        },
        true);
    std::vector<Component*> list;
    list.swap(updateList_);
    for (Component* c : list) {
        // Something earlier this frame may have disabled or destroyed it.
        if (!c->ActiveAndEnabled()) continue;
        // Start comes right before the first call of whichever phase reaches the component first.
        // It may disable its own component, hence the second check.
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->ActiveAndEnabled()) continue;
        }
        if (phase == 0)
            c->Update();
        else if (phase == 1)
            c->FixedUpdate();
        else
            c->LateUpdate();
    }
    // Hand the storage back so that the next phase reuses it instead of allocating again.
    list.clear();
    if (updateList_.empty()) updateList_.swap(list);
}

void Engine::Step(float unscaledDelta) {
    clock_.unscaledDeltaTime = unscaledDelta;
    // Only game time is scaled: at timeScale 0 the time stands still while unscaledTime runs on.
    clock_.deltaTime = unscaledDelta * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += unscaledDelta;
    ++clock_.frameCount;
    camera_->SetScreen(ScreenSize());

    events_->Route(input_->BeginFrame());
    if (input_->BackPressed()) BackHandler::Dispatch(*this);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    FlushAwake();
    RunUpdates(0);

    // Fixed steps use up game time in equal portions and carry the rest over. With a fixed step of
    // 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame.
    fixedAccumulator_ += clock_.deltaTime;
    int steps = 0;
    // Lets a remainder that rounding left just under a full step, such as 0.019999 for 0.02, still
    // count as one.
    const float eps = 1e-5f;
    while (fixedAccumulator_ + eps >= clock_.fixedDeltaTime && steps < 8) {
        RunUpdates(1);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(clock_.fixedDeltaTime);
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0;  // far behind: drop the backlog, do not spiral
    if (steps > 0)
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFixedSteps();

    // The scheduler needs this frame's clocks before it resumes anything, or waits would be judged
    // by the previous frame's time.
    routines_->SetClocks(clock_.time, clock_.unscaledTime, clock_.frameCount);
    routines_->ResumeFramePhase();
    // LateUpdate follows Update, the fixed steps and the routines, so it sees what they moved this
    // frame. Tweens advance after it, and the systems' EndFrame sees their new values.
    RunUpdates(2);
    tweens_->Advance(clock_.deltaTime, unscaledDelta);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(clock_.deltaTime);
    for (size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i]();

    // A headless engine draws here only if configured to draw every frame; Screenshot draws for
    // itself.
    if (renderer_ && (!config_.headless || config_.drawEveryFrame)) RenderFrame();
    routines_->ResumeEndOfFramePhase();
    // Queued nodes are freed after drawing and before a scene change, which would otherwise free
    // the old scene's nodes while the queue still points at them.
    DestroyPending();
    if (!pendingScene_.empty()) ReplaceScene(pendingScene_);
}

namespace {
// Gathers the enabled graphics that are not UI, parents before children. It stops at canvas roots,
// whose trees DrawUI handles. The list size at insertion serves as the tree index that breaks ties
// in sorting.
template <class Item>
void CollectWorld(Node& n, std::vector<Item>& out) {
    if (!n.ActiveSelf() || n.IsDestroyed() || n.IsCanvasRoot()) return;
    for (auto& c : n.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && !n.IsUI())
            out.push_back({g, g->sortingOrder, out.size()});
    for (auto& ch : n.Children()) CollectWorld(*ch, out);
}

void DrawUI(Node& n, Renderer& r, const Affine& parentToScreen, float alpha) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    // A canvas root's own matrix is left out: its children are placed directly in canvas units.
    Affine toScreen = n.IsCanvasRoot() ? parentToScreen : parentToScreen * n.LocalMatrix();
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. Once
    // nearly zero, the whole subtree is skipped.
    if (auto* g = n.Get<FadeGroup>()) alpha *= g->alpha;
    if (alpha <= 0.001f) return;
    Mask* mask = n.Get<Mask>();
    DrawContext ctx{r, toScreen, alpha};
    Button* button = n.Get<Button>();
    for (auto& c : n.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        // A mask with showGraphic off hides its node's own graphics but still clips the children.
        if (!g || !g->Enabled() || (mask && !mask->showGraphic)) continue;
        if (button && button->targetGraphic == g) {
            // The tint is multiplied into the graphic's color for this one draw and the original
            // put back, so it does not build up from frame to frame.
            Color keep = g->color, tint = button->CurrentTint();
            g->color = {keep.r * tint.r, keep.g * tint.g, keep.b * tint.b, keep.a * tint.a};
            g->Draw(ctx);
            g->color = keep;
        } else {
            g->Draw(ctx);
        }
    }
    if (mask) {
        // The four corners are transformed one by one, so a rotated node clips to its rotated
        // shape. The clip is pushed after the node's own graphics and so applies only to its
        // children; nothing may return between here and PopClip.
        Rect lr = n.LocalRect();
        Vec2 q[4] = {toScreen.Apply({lr.x, lr.y}), toScreen.Apply({lr.x + lr.w, lr.y}),
                     toScreen.Apply({lr.x + lr.w, lr.y + lr.h}),
                     toScreen.Apply({lr.x, lr.y + lr.h})};
        r.PushClip(q);
    }
    for (size_t i = 0; i < n.Children().size(); ++i) DrawUI(*n.Children()[i], r, toScreen, alpha);
    if (mask) r.PopClip();
}
}  // namespace

bool Engine::RenderFrame() {
    // Needs a renderer; both callers make sure of one first. World graphics are drawn before the
    // canvases, so the UI lies on top.
    Renderer& r = *renderer_;
    r.BeginFrame(camera_->background);
    std::vector<WorldDraw>& world = worldDraws_;
    world.clear();
    CollectWorld(*sceneRoot_, world);
    CollectWorld(*persistentRoot_, world);
    // Sorting on (order, tree index) is stable without the temporary buffer of stable_sort.
    std::sort(world.begin(), world.end(), [](auto& a, auto& b) {
        // Orders 1, 0, 1 at indices 0, 1, 2 are drawn as 1, 0, 2: lower orders first, equal ones
        // in tree order.
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    Affine cam = camera_->WorldToScreen();
    for (auto& w : world) {
        DrawContext ctx{r, cam * w.graphic->node().WorldMatrix(), 1};
        w.graphic->Draw(ctx);
    }
    Affine canvas = CanvasToScreen();
    EventSystem::ForEachCanvas(*this, [&](Node& root) { DrawUI(root, r, canvas, 1); });
    // When Present returns false, lastPresentTime_ stays where it was, and IdleBudget measures the
    // time at rest from it.
    if (!r.Present()) return false;
    ++presentedFrames_;
    lastPresentTime_ = clock_.unscaledTime;
    return true;
}

double Engine::IdleBudget() const {
    // Zero means keep the full pace. Otherwise the result is the seconds the loop may sleep,
    // limited by the next routine due to wake and by kRestWake.
    if (clock_.unscaledTime - lastPresentTime_ < kRestAfter) return 0;
    if (tweens_->Count() > 0) return 0;  // a tween may be in its delay, about to move
    double next = routines_->SecondsToNextWake(clock_.timeScale);
    return std::min(kRestWake, next);
}

bool Engine::Screenshot(const std::string& path) {
    // An engine without a renderer gets an offscreen one here, which is kept for later use.
    if (!renderer_) {
        std::string err;
        renderer_ = Renderer::CreateOffscreen(width_, height_, &err);
        if (!renderer_) {
            LogError("screenshot: " + err);
            return false;
        }
    }
    RenderFrame();
    return renderer_->SavePNG(path);
}

void Engine::UnloadUnusedResources() {
    if (renderer_) renderer_->UnloadUnused();
}

int Engine::Run() {
    // Without a window there is nothing to run, and the exit code is 1; a normal quit gives 0.
    if (!renderer_) return 1;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_TERMINATING:
                    EnterBackground();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT)
                        input_->Push(0, PointerPhase::Down,
                                     {float(ev.button.x), float(ev.button.y)});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT)
                        input_->Push(0, PointerPhase::Up, {float(ev.button.x), float(ev.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    // Motion counts only while the left button is held, so hovering sends no
                    // pointer moves.
                    if (ev.motion.state & SDL_BUTTON_LMASK)
                        input_->Push(0, PointerPhase::Move,
                                     {float(ev.motion.x), float(ev.motion.y)});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    PointerPhase ph = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                                      : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
                    // The mouse is pointer 0, and non-negative finger ids map to 1 to 1000: finger
                    // 1234 becomes 235.
                    int id = 1 + int(ev.tfinger.fingerId % 1000);
                    // SDL gives finger positions as fractions of the window, so they are scaled to
                    // pixels here.
                    input_->Push(id, ph, {ev.tfinger.x * width_, ev.tfinger.y * height_});
                    break;
                }
                case SDL_KEYDOWN:
                    // A key held down counts once; the repeats SDL sends for it are dropped.
                    if (!ev.key.repeat) input_->PushKey(int(ev.key.keysym.sym));
                    break;
                case SDL_WINDOWEVENT:
                    // The window's pixels may be gone: draw the next frame even if unchanged.
                    if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        ev.window.event == SDL_WINDOWEVENT_RESTORED)
                        renderer_->Invalidate();
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        ev.window.event == SDL_WINDOWEVENT_HIDDEN)
                        EnterBackground();
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int w = 0, h = 0;
                        // Asks for the output size in pixels, which on a high-density display can
                        // be larger than the window size in the event.
                        SDL_GetRendererOutputSize(SDL_GetRenderer(renderer_->Window()), &w, &h);
                        SetScreenSize(w, h);
                    }
                    break;
                default:
                    break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / double(freq));
        last = now;
        // After a stall of 2 s the game moves on by only 0.1 s instead of jumping.
        Step(std::min(dt, 0.1f));
        if (quit_) break;
        // A target of zero or less gives a frame length of 0 and so no pacing. At 60 a frame is
        // about 16.7 ms, and after 5 ms of work the delay is 11 ms, rounded down.
        double frame = clock_.targetFrameRate > 0 ? 1.0 / clock_.targetFrameRate : 0;
        double rest = IdleBudget();
        double spent = double(SDL_GetPerformanceCounter() - now) / double(freq);
        // Resting applies only when it lasts longer than a normal frame. Waiting with a null event
        // leaves the arriving one in SDL's queue for the polling loop above, and moving
        // lastPresentTime_ up makes IdleBudget return zero again.
        if (rest > frame) {
            // At rest: nothing drawn has changed for a while. Sleep until an event arrives
            // or something is due; the frame after it runs as usual.
            if (SDL_WaitEventTimeout(nullptr, int((rest - spent) * 1000.0)))
                lastPresentTime_ = clock_.unscaledTime;  // input: back to full pace at once
        } else if (spent < frame) {
            // Pace to the target frame rate (with vsync, presenting has waited already).
            SDL_Delay(Uint32((frame - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace rt
