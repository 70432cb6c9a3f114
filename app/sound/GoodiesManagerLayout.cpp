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
    auto clip = [](const char* name) {
        return rt::LoadClip(App().contentRoot, std::string("SOUNDS/") + name);
    };
    g._Completion = clip("Completion");
    g._Correct = clip("Correct");
    g._Error = clip("Error");
    g._Tap = clip("Tap");
    g._Wrong1 = clip("Wrong1");
    g._Wrong2 = clip("Wrong2");
    g._Applause = clip("Applause");
    g._Explode = clip("Explosion");
    for (int i = 0; i < int(g._AvatarOfMembers.size()); ++i)
        g._AvatarOfMembers[i] = ContentSprite("PICTURES/Avatar_" + std::to_string(i) + ".png");
    return n;
}
