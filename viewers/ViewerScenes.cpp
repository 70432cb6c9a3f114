/*
 * Ties three scene names from the feature list to their builder functions, so the engine can build
 * each viewer when its scene is opened by name.
 */
#include "viewers/ViewerScenes.h"

#include "app/FeatureScenes.h"
#include "runtime/core/Engine.h"
#include "viewers/gallery/GalleryScene.h"
#include "viewers/horoscope/HoroscopeScene.h"
#include "viewers/webtoon/WebtoonScene.h"

void RegisterViewerScenes(rt::Engine& engine) {
    engine.RegisterScene(feature_scenes::kGallery, BuildGalleryScene);
    engine.RegisterScene(feature_scenes::kHoroscope, BuildHoroscopeScene);
    engine.RegisterScene(feature_scenes::kWebtoon, BuildWebtoonScene);
}
