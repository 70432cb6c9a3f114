#include "viewers/ViewerScenes.h"

#include "app/FeatureScenes.h"
#include "runtime/core/Engine.h"
#include "viewers/horoscope/HoroscopeScene.h"

void RegisterViewerScenes(rt::Engine& engine) {
    engine.RegisterScene(feature_scenes::kHoroscope, BuildHoroscopeScene);
}
