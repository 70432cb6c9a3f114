/*
 * Small helpers for building a scene, which hand translation, canvas creation and texture loading
 * to the app and the runtime.
 */
#include "games/frame/GameSceneKit.h"

#include <filesystem>

#include "app/ui/AppWidgets.h"
#include "core/MyUtilities.h"
#include "runtime/core/Engine.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"

namespace gamekit {

std::string GameText(const std::string& termKey) {
    return MyUtilities::TranslatedString(termKey);
}

rt::Node& GameCanvas(rt::Node& root, const std::string& name, int sortOrder) {
    return rt::MakeCanvas(root, name, sortOrder);
}

rt::Sprite ContentSprite(const std::string& relPath, float pixelsPerUnit) {
    rt::Renderer* r = rt::Engine::Get().GetRenderer();
    std::string path = ArtPath(relPath);
    // Checked before loading, so an absent renderer, path or file gives an invalid sprite without
    // a load attempt; callers test Valid().
    if (!r || path.empty() || !std::filesystem::exists(path)) return {};
    auto tex = r->LoadTexture(path);
    return tex ? rt::Sprite::Whole(tex, pixelsPerUnit) : rt::Sprite{};
}

}  // namespace gamekit
