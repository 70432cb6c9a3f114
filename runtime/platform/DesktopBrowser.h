#pragma once
// Desktop browser: hands the address to xdg-open as its one argument (posix_spawn with an
// argument vector, never a shell). The in-app browser is the system browser here.
#include <functional>
#include <string>
#include <vector>

#include "runtime/platform/BrowserService.h"

namespace rt {

class DesktopBrowser : public BrowserService {
  public:
    // Starts argv[0] with the arguments; false with a reason when it could not start.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string* error)>;
    // Without a launcher the address goes to xdg-open.
    explicit DesktopBrowser(Launcher launcher = {});

    BrowserResult Open(const std::string& url) override;
    BrowserResult OpenInApp(const std::string& url) override { return Open(url); }

    // Empty when url is an http or https address with a host and nothing that a launcher
    // could misread (spaces, control characters); otherwise the reason it is refused.
    static std::string CheckWebAddress(const std::string& url);
    // The launcher used by default: posix_spawnp, the child reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv, std::string* error);

  private:
    Launcher launcher_;
};

}  // namespace rt
