#pragma once
// The fan content viewers' scenes: the gallery, the webtoon reader and the horoscope page.
// Call once at start-up, before the placeholder scenes are registered.
namespace rt {
class Engine;
}  // namespace rt

void RegisterViewerScenes(rt::Engine& engine);
