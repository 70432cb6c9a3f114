/*
 * Adds a node with the audio player and the manager and starts loading the feedback sounds;
 * mPLAYER stays null until CallInit has run.
 */
#include "app/sound/GoodiesManagerLayout.h"

#include <string>

#include "app/sound/GoodiesManager.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"

rt::Node& BuildGoodiesManager(rt::Node& parent) {
    rt::Node& n = parent.AddChild("GOODIES_MANAGER");
    n.Add<rt::AudioPlayer>().playOnAwake = false;
    auto& g = n.Add<GoodiesManager>();
    g.LoadSoundsAsync(App().contentRoot);
    return n;
}
