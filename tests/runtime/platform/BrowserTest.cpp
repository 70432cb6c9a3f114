/*
 * Checks which addresses the desktop browser agrees to open and how it starts the external
 * program. The first two tests replace the launcher with a function, so nothing is really started;
 * the last one runs a real child process. An address is checked before the launcher is called, and
 * a refusal or a launch failure comes back as a result with an error text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/platform/DesktopBrowser.h"

using namespace rt;

TEST(BrowserTest, OnlyWebAddressesReachTheLauncher) {
    std::vector<std::vector<std::string>> launched;
    // Records the argument list in place of starting a program and reports success.
    DesktopBrowser browser([&](const std::vector<std::string>& argv, std::string*) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/store?id=1", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a#b", true},
        {"https://user@example.com:8443/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0aalert(1)", false},
        {"mailto:fan@example.com", false},
        {"ftp://example.com/file", false},
        {"example.com", false},
        {"", false},
        {"https://", false},
        {"https:example.com", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases) {
        launched.clear();
        BrowserResult r = browser.Open(c.url);
        EXPECT_EQ(r.ok, c.opens) << c.url;
        EXPECT_EQ(r.error.empty(), c.opens) << c.url << ": " << r.error;
        if (c.opens)
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        else
            EXPECT_TRUE(launched.empty()) << c.url;
        // The in-app route applies the same rules. It comes after the launch checks because it may
        // add to the recorded list.
        EXPECT_EQ(browser.OpenInApp(c.url).ok, c.opens) << c.url;
    }
}

TEST(BrowserTest, LauncherFailureIsReported) {
    DesktopBrowser browser([](const std::vector<std::string>&, std::string* error) {
        *error = "cannot start xdg-open: No such file or directory";
        return false;
    });
    BrowserResult r = browser.Open("https://example.com");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("xdg-open"), std::string::npos);
}

TEST(BrowserTest, SpawnPassesTheAddressAsOneArgumentWithoutAShell) {
    // A real child: sh receives the address as $1 and writes it out untouched.
    std::string out = testing::TempDir() + "vyr-browser-arg.txt";
    // A file left by an earlier run would end the wait below at once with old content.
    std::remove(out.c_str());
    // Contains a command substitution, backquotes and a semicolon, all of which a shell would act
    // on if the address were part of its command line.
    std::string url = "https://example.com/?q=$(touch /tmp/pwned)&x=`id`;rm";
    std::string err;
    ASSERT_TRUE(DesktopBrowser::SpawnDetached(
        {"sh", "-c", "printf %s \"$1\" > \"$2\"", "sh", url, out}, &err))
        << err;
    std::string got;
    // The child is detached and cannot be waited for, so the file is polled every 10 ms for up to
    // about 2 s.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        if (FILE* f = std::fopen(out.c_str(), "rb")) {
            char buf[256];
            size_t n = std::fread(buf, 1, sizeof buf, f);
            std::fclose(f);
            got.assign(buf, n);
        }
        if (got.empty()) usleep(10000);
    }
    EXPECT_EQ(got, url);
    std::remove(out.c_str());
    // A program that does not exist must be reported to the caller, by name, although the child
    // runs detached.
    EXPECT_FALSE(DesktopBrowser::SpawnDetached({"vyr-no-such-program"}, &err));
    EXPECT_NE(err.find("vyr-no-such-program"), std::string::npos);
}
