#pragma once
// The runtime's frame loop and the owner of the scene tree and of every subsystem.
//
// Frame: read input (taps and drags routed to widgets); Update of every active component;
// fixed physics steps of 0.02 s with FixedUpdate and contact events; resume timed
// sequences; LateUpdate; advance tweens; render; resume end-of-frame waits; destroy the
// nodes marked for destruction; perform a pending scene load.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Time.h"

namespace rt {

class Node;
class Component;
class System;
class Input;
class RoutineScheduler;
class TweenManager;
class EventSystem;
class Renderer;
class Camera;
class Graphic;

using SceneBuilder = std::function<void(Node& sceneRoot)>;

struct EngineConfig {
    int width = 450;  // window or offscreen size in pixels
    int height = 800;
    bool headless = false;  // no window: offscreen rendering only
    bool rasterize = true;  // headless: have an offscreen renderer (textures, screenshots)
    // Headless: draw every frame, or only when a screenshot is taken (the driver's fast mode).
    bool drawEveryFrame = true;
    std::string title = "VYR Fan";
    std::string fontPath;          // the TTF used by every text
    float referenceHeight = 1280;  // canvas units, matched on height
};

class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (there is one at a time).
    static Engine& Get();
    static Engine* Current();

    const EngineConfig& Config() const { return config_; }
    // Whether the window or offscreen renderer could be created.
    bool HasRenderer() const;

    // --- scenes ------------------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Every registered scene name, sorted.
    std::vector<std::string> SceneNames() const;
    // Replaces the current scene at the end of the frame. Unknown names are logged and
    // ignored. The last request of a frame wins.
    void LoadScene(const std::string& name);
    // Replaces the current scene immediately (start-up and tests, never from a callback).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return sceneName_; }
    const std::string& PendingSceneName() const { return pendingScene_; }
    // Increments on every scene replacement; requests compare it to drop stale results.
    uint64_t SceneGeneration() const { return generation_; }
    Node& SceneRoot() { return *sceneRoot_; }
    Node& PersistentRoot() { return *persistentRoot_; }
    // Moves a top-level node into the persistent root: it survives every later load.
    void MakePersistent(Node& node);
    // First node of that name in the scene, then in the persistent root (active or not).
    Node* FindNode(std::string_view name) const;
    // Same, only among nodes active in the hierarchy.
    Node* FindActiveNode(std::string_view name) const;
    // Depth-first visit of every node (scene root first, then the persistent root).
    void ForEachNode(const std::function<void(Node&)>& fn, bool activeOnly) const;

    // --- frame -------------------------------------------------------------------------
    // Runs one frame with the given unscaled delta time.
    void Step(float unscaledDelta);
    // Window main loop until Quit(): paced to the target frame rate while the screen
    // changes; at rest (nothing drawn differs) it sleeps until an event or the next timed
    // wake-up, at most kRestWake apart.
    int Run();
    // Frames actually drawn and presented (a frame equal to the last one is not).
    int64_t PresentedFrames() const { return presentedFrames_; }
    // Seconds the main loop may sleep now without missing a timed wake-up (0: run on).
    double IdleBudget() const;
    static constexpr double kRestWake = 0.1;    // at rest the loop still runs ten times a second
    static constexpr double kRestAfter = 0.25;  // unchanged this long counts as at rest
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    GameClock& Clock() { return clock_; }
    const GameClock& Clock() const { return clock_; }
    void SetTargetFrameRate(int fps) { clock_.targetFrameRate = fps; }
    void SetTimeScale(float s) { clock_.timeScale = s < 0 ? 0 : s; }

    Input& GetInput() { return *input_; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }
    EventSystem& Events() { return *events_; }
    Renderer* GetRenderer() { return renderer_.get(); }
    Camera& GetCamera() { return *camera_; }

    // Subsystems created on first use (physics, audio...) register here.
    System& AddSystem(std::unique_ptr<System> system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Called once per frame after the systems' EndFrame (network completions etc.).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    // Called when the app goes to the background (on a phone the system may end it there
    // without another word; on the desktop the window is minimised or hidden) and when the
    // system says it is ending the app: the place to make what is pending durable.
    void AddBackgroundHook(std::function<void()> hook) {
        backgroundHooks_.push_back(std::move(hook));
    }
    void EnterBackground() {
        for (size_t i = 0; i < backgroundHooks_.size(); ++i) backgroundHooks_[i]();
    }

    // --- screen ------------------------------------------------------------------------
    Vec2 ScreenSize() const { return {float(width_), float(height_)}; }
    void SetScreenSize(int w, int h);
    float CanvasScale() const { return height_ / config_.referenceHeight; }  // px per unit
    Vec2 CanvasSize() const { return {width_ / CanvasScale(), config_.referenceHeight}; }
    // Pixels have y down from the top-left; canvas units have y up from the bottom-left.
    Vec2 PixelToCanvas(Vec2 px) const;
    Vec2 CanvasToPixel(Vec2 c) const;
    Affine CanvasToScreen() const;

    // Renders the current state (offscreen when headless) and writes it as PNG.
    bool Screenshot(const std::string& path);
    // Releases cached textures and texts that nothing uses (on the way home).
    void UnloadUnusedResources();

    // --- internal hooks ----------------------------------------------------------------
    void QueueDestroy(Node& node);
    void QueueAwake(Component& c);
    void NotifyComponentDestroyed(Component& c);
    void NotifyNodeDestroyed(Node& n);
    bool IsBuildingScene() const { return buildingScene_; }

  private:
    void ReplaceScene(std::string name);
    void FlushAwake();
    void RunUpdates(int phase);
    bool RenderFrame();
    void DestroyPending();

    EngineConfig config_;
    int width_, height_;
    GameClock clock_;
    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    uint64_t generation_ = 0;
    bool buildingScene_ = false;
    bool quit_ = false;
    float fixedAccumulator_ = 0;
    int64_t presentedFrames_ = 0;
    double lastPresentTime_ = 0;  // real time of the last presented frame or input
    std::unique_ptr<Input> input_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Camera> camera_;
    std::vector<std::unique_ptr<System>> systems_;
    // A deque: a hook may add hooks while it runs, and must not be moved from under itself.
    std::deque<std::function<void()>> frameHooks_;
    std::deque<std::function<void()>> backgroundHooks_;
    std::vector<Node*> destroyQueue_;
    std::vector<Component*> awakeQueue_;
    std::vector<Component*> updateList_;
    // World graphics of the frame being drawn, in drawing order (storage kept between frames).
    struct WorldDraw {
        Graphic* graphic;
        int order;
        size_t index;  // tree order among equal orders
    };
    std::vector<WorldDraw> worldDraws_;
};

// The clock of the current engine (shorthand for game code).
const GameClock& Time();

}  // namespace rt
