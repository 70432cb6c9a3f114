/*
 * Chooses the app's data root and makes subfolders beneath it. The constructor takes the root from
 * the environment, SetRoot replaces it, and Sub checks a name, joins it to the root and creates
 * the folder, with an empty string as its one sign of failure.
 */
#include "runtime/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace rt {

namespace {

bool IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_path()) return false;
    // Whole components are compared, so "a..b" passes while "a/../b" is refused.
    for (const fs::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(const std::string& appName)
    : root_(DefaultRoot(appName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {}

std::string DataFolder::DefaultRoot(const std::string& appName, const char* xdgDataHome,
                                    const char* home) {
    // An empty value is not absolute either, so it also falls through to HOME.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
        return (fs::path(xdgDataHome) / appName).string();
    }
    if (home && *home) return (fs::path(home) / ".local" / "share" / appName).string();
    std::error_code ec;
    return (fs::current_path(ec) / appName).string();
}

void DataFolder::SetRoot(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Normalising works on the text alone: "/data/./x/../y/" becomes "/data/y/". If no absolute
    // form can be had, the path is used as given.
    root_ = (ec ? fs::path(path) : absolute).lexically_normal().string();
    // "/data/" normalises to "/data/"; drop the trailing separator so Sub() joins cleanly.
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string DataFolder::Sub(const std::string& name) const {
    if (!IsSafeName(name)) return "";
    std::string path = root_ + "/" + name;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) return "";
    return path;
}

}  // namespace rt
