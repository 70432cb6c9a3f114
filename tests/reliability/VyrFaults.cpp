// vyr-faults: the whole app, as `vyr` runs it, with its content root on a loopback server that
// serves the generated content folder and answers with one network fault at a time. The time
// limits are short (a stalled transfer gives up after a second, any transfer after three), the
// translation service and the fan site are on the same server, and the maintainers' database
// values of the folder are written into the local database as a local root would have them.
// Driver scripts switch the fault between their steps with "fault NAME" (FaultName's names).
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppNet.h"
#include "main/RunApp.h"
#include "runtime/net/TreeDatabase.h"
#include "runtime/storage/Settings.h"
#include "tests/reliability/FaultServer.h"
#include "tools/driver/ScriptDriver.h"

namespace {

using reliabtest::Fault;
using reliabtest::FaultServer;

void WriteSeed(AppNet& net, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!seed.is_object()) return;
    rt::NetOptions keep;
    keep.keepAcrossScenes = true;
    for (auto& [key, children] : seed.items())
        if (children.is_object()) net.Database().UpdateChildren(key, children, keep);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = VYR_FAULTS_CONTENT_DIR;
    try {
        FaultServer server(folder);
        AppHooks hooks;
        hooks.settings = [&](rt::Settings& settings) {
            settings.Override("content.root", server.Url());
            settings.Override("net.stall", "1");
            settings.Override("net.timeout", "3");
            settings.Override("translate.url", server.Url());
            settings.Override("site.prefix", server.Url() + "/SITE");
        };
        hooks.started = [&](AppNet& net) { WriteSeed(net, folder + "/database_seed.json"); };
        hooks.driver = [&](rt::ScriptDriver& driver) {
            // "fault NAME": every later answer of the server has that fault ("none": the files).
            driver.AddCommand("fault", [&](const std::string& args, std::string* reason) {
                Fault fault;
                if (!reliabtest::FaultNamed(args, &fault)) {
                    *reason =
                        "script error: fault none|refused|not-found|server-error|garbage|"
                        "truncated|stalled|slow|bad-picture|bomb";
                    return false;
                }
                server.Set(fault);
                return true;
            });
        };
        return RunApp(argc, argv, hooks);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vyr-faults: %s\n", e.what());
        return 2;
    }
}
