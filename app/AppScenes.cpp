#include "app/AppScenes.h"

#include "runtime/core/Engine.h"
#include "runtime/storage/Settings.h"

void RegisterAppSettings(rt::Settings& settings) {
    // Where optional services live; empty means "not configured" and the app stays offline.
    settings.SetDefault("database.url", "");
    settings.SetDefault("database.token", "");
    settings.SetDefault("translate.url", "");
    settings.SetDefault("feed.news", "");
    settings.SetDefault("feed.promotion", "");
    settings.SetDefault("site.prefix", "https://lumo.vyr-fan.example");
    settings.SetDefault("store.android", "https://play.example/store/apps/vyr-fan");
    settings.SetDefault("store.ios", "https://apps.example/app/vyr-fan");
}

void RegisterAppScenes(rt::Engine& /*engine*/, int /*langOverride*/) {}
