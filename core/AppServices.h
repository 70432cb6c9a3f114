#pragma once
// The process-wide services of the app, set up once by main before the first scene:
// the preference store, the settings and the data folder.
#include <string>

namespace rt {
class PrefStore;
class Settings;
class DataFolder;
}  // namespace rt

struct AppServices {
    rt::PrefStore* prefs = nullptr;
    rt::Settings* settings = nullptr;
    rt::DataFolder* data = nullptr;
    std::string contentRoot;  // media: songs, pictures, the content bucket
    // The content folder the app ships with. When the content root is a web address, the app's
    // own pictures (icons, game art) come from here and only what it lacks is fetched.
    std::string shippedContent;
    std::string tablesDir;  // built-in tables: song library, members, languages
    bool dev = false;       // development shortcuts and log
};

AppServices& App();
