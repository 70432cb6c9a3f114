/*
 * Checks an address, then starts a program with it and returns without waiting for that program to
 * end. Open runs CheckWebAddress first, so the launcher sees only addresses that passed. An empty
 * reason means accepted; a refusal or a failed start is logged and also returned in the result's
 * error.
 */
#include "runtime/platform/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "runtime/core/Log.h"

extern char** environ;

namespace rt {

DesktopBrowser::DesktopBrowser(Launcher launcher) : launcher_(std::move(launcher)) {
    if (!launcher_) launcher_ = &DesktopBrowser::SpawnDetached;
}

std::string DesktopBrowser::CheckWebAddress(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "not a web address";
    std::string scheme = url.substr(0, colon);
    // Only this copy is lowered for the comparison, so "HTTPS" passes while the launcher still
    // gets the address as it was written.
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return "only http and https addresses are opened (got '" + scheme + "')";
    if (url.compare(colon, 3, "://") != 0) return "not a web address";
    size_t hostStart = colon + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    // Userinfo and port may sit before the host; what must not be empty is the host.
    std::string authority = url.substr(hostStart, hostEnd - hostStart);
    // The last '@' ends the userinfo. From "user:pw@:80" this leaves ":80", which is refused below
    // because a port alone names no host.
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host[0] == ':') return "the address has no host";
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "the address holds spaces or control characters";
    return {};
}

bool DesktopBrowser::SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) {
        if (error) *error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so the message is built from
    // rc.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        if (error) *error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    // xdg-open may stay until the browser exits; reap it whenever that is.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the child would stay a zombie after
        // it exits.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

namespace {
// The address as it may appear in the log: one line, bounded.
std::string ForLog(const std::string& url) {
    std::string s = url.substr(0, 160);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}
}  // namespace

BrowserResult DesktopBrowser::Open(const std::string& url) {
    BrowserResult r;
    r.error = CheckWebAddress(url);
    if (!r.error.empty()) {
        LogWarning("browser: refused '" + ForLog(url) + "': " + r.error);
        return r;
    }
    r.ok = launcher_({"xdg-open", url}, &r.error);
    if (!r.ok) LogWarning("browser: " + r.error);
    return r;
}

}  // namespace rt
