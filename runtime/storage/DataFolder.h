#pragma once

#include <string>

namespace rt {

// The app's private persistent data folder. The default root follows the XDG base
// directories on desktop; SetRoot() replaces it (the --data-dir flag, tests).
class DataFolder {
  public:
    // Root from the environment: $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>.
    explicit DataFolder(const std::string& appName);

    // The default root for the given environment values (either may be null). A relative
    // XDG_DATA_HOME is ignored, as the XDG rules say; with no usable HOME either, the root
    // is <appName> under the current folder.
    static std::string DefaultRoot(const std::string& appName, const char* xdgDataHome,
                                   const char* home);

    // Made absolute so that a later change of the working folder does not move it.
    void SetRoot(const std::string& path);
    const std::string& Root() const { return root_; }

    // Root + "/" + name, created when missing. Empty when `name` is empty, absolute, holds a
    // ".." component, a backslash or a NUL, or when the folder cannot be created.
    std::string Sub(const std::string& name) const;

  private:
    std::string root_;
};

}  // namespace rt
