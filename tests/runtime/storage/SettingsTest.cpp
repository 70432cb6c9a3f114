/*
 * Exercises a settings store that merges values from defaults, a JSON file, environment variables
 * and flags. Tests write real files into a temp folder or build environment arrays by hand, feed
 * them to one rt::Settings, then read values back by key. LoadFile reports trouble through an
 * error string, so checks look at both that string and the values that survived. Two tests load
 * the same path repeatedly into one Settings, so a later check also covers what earlier loads left
 * behind.
 */
#include "runtime/storage/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/runtime/storage/TempDir.h"

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller loads it. An existing file is replaced, not appended to.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace

TEST(Settings, DefaultsThenFileThenEnvironmentThenFlagsWhateverTheLoadOrder) {
    TempDir dir;
    const std::string file = dir / "settings.json";
    // db.url is set by all four sources, feed-url by file and environment, content.root by default
    // and file, and bucket by default alone, so the value read back shows which source won.
    WriteFile(file, R"({"content.root": "file", "feed-url": "file", "db.url": "file",
                        "port": 8080, "ratio": 0.5, "offline": true})");
    // An underscore after the prefix can stand for a dash (feed-url) or a dot (db.url). HOME lacks
    // the prefix and VYR_BROKEN has no equals sign, so neither may become a setting.
    std::string envA = "VYR_FEED_URL=env", envB = "VYR_DB_URL=env", other = "HOME=/h",
                noValue = "VYR_BROKEN";
    // The array points into the strings above, which must outlive it; the null marks its end.
    char* envp[] = {envA.data(), envB.data(), other.data(), noValue.data(), nullptr};

    for (bool flagsFirst : {false, true}) {
        SCOPED_TRACE(flagsFirst ? "flags first" : "in order");
        rt::Settings settings;
        // Starts non-empty to show that a successful load clears the error.
        std::string error = "stale";
        // Set before any weaker source, the flag must still win over the default, file and
        // environment values that arrive later.
        if (flagsFirst) settings.Override({{"db.url", "flag"}});
        settings.SetDefault("bucket", "default");
        settings.SetDefault("content.root", "default");
        settings.SetDefault("db.url", "default");
        settings.LoadFile(file, &error);
        settings.LoadEnvironment(envp);
        if (!flagsFirst) settings.Override("db.url", "flag");
        EXPECT_EQ(error, "");

        EXPECT_EQ(settings.Get("bucket"), "default");
        EXPECT_EQ(settings.Get("content.root"), "file");
        EXPECT_EQ(settings.Get("feed-url"), "env");
        EXPECT_EQ(settings.Get("db.url"), "flag");
        EXPECT_EQ(settings.GetInt("port", 0), 8080);
        // A JSON fraction can be read as text but is not cut down to 0 as an integer; the fallback
        // comes back instead.
        EXPECT_EQ(settings.Get("ratio"), "0.5");
        EXPECT_EQ(settings.GetInt("ratio", -1), -1);
        EXPECT_TRUE(settings.GetBool("offline", false));
        EXPECT_FALSE(settings.Has("home"));
        EXPECT_FALSE(settings.Has("broken"));
        EXPECT_EQ(settings.Get("absent"), "");
        // The stored text "default" is neither a number nor a boolean, so both getters return the
        // caller's fallback although the key exists.
        EXPECT_EQ(settings.GetInt("bucket", 3), 3);
        EXPECT_TRUE(settings.GetBool("bucket", true));
    }
}

TEST(Settings, MissingFileIsFineAndBadFileKeepsDefaultsWithAnError) {
    TempDir dir;
    const std::string file = dir / "settings.json";
    rt::Settings settings;
    settings.SetDefault("content.root", "default");
    std::string error = "stale";
    // Nothing has been written at this path yet: a missing file counts as success and clears the
    // error.
    settings.LoadFile(file, &error);
    EXPECT_EQ(error, "");

    // In turn: cut-off JSON, an array at the top level, a null value, a nested object after a good
    // key, and an empty file.
    for (const char* text : {R"({"content.root": "x",)", R"(["x"])", R"({"content.root": null})",
                             R"({"a": "b", "content.root": {"nested": 1}})", ""}) {
        SCOPED_TRACE(text);
        WriteFile(file, text);
        settings.LoadFile(file, &error);
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_EQ(settings.Get("content.root"), "default");
        // In the fourth text "a" is valid and comes before the bad value. Its absence shows that a
        // rejected file is dropped whole, not applied up to the fault.
        EXPECT_FALSE(settings.Has("a"));
    }
}

TEST(Settings, DescribeMasksSecrets) {
    rt::Settings settings;
    settings.SetDefault("content.root", "/srv/content");
    settings.SetDefault("translate.apiKey", "k-123");
    settings.SetDefault("db.password", "p-456");
    settings.Override("auth-token", "t-789");
    std::string envp0 = "VYR_CLIENT_SECRET=s-000";
    char* envp[] = {envp0.data(), nullptr};
    // The empty default is replaced by the environment value, so the line printed for this key
    // must name env as its source.
    settings.SetDefault("client.secret", "");
    settings.LoadEnvironment(envp);

    const std::string text = settings.Describe();
    EXPECT_NE(text.find("content.root = /srv/content"), std::string::npos) << text;
    // The four secrets cover different key spellings and three sources: default, flag and
    // environment.
    for (const char* secret : {"k-123", "p-456", "t-789", "s-000"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    EXPECT_NE(text.find("auth-token = *** (flag)"), std::string::npos) << text;
    EXPECT_NE(text.find("client.secret = *** (env)"), std::string::npos) << text;
    EXPECT_EQ(settings.Get("client.secret"), "s-000");  // masked only when printed
}

TEST(Settings, OnlyASaneRegularFileIsReadAndLongValuesAreLeftOut) {
    TempDir dir;
    const std::string file = dir / "settings.json";
    rt::Settings settings;
    settings.SetDefault("site.prefix", "https://fans.example");
    std::string error;

    // A folder, a FIFO (which would block a plain read) and a huge file are refused.
    struct Case {
        const char* what;
        std::function<void()> make;
        // A piece of the error message that tells this refusal from the others.
        const char* says;
    };
    const Case cases[] = {
        {"folder", [&] { std::filesystem::create_directory(file); }, "folder"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "regular"},
        {"200 MB",
         [&] {
             std::ofstream(file) << "{}";
             // Sets the length to 200 * 1,048,576 bytes without writing that much data from the
             // test.
             std::filesystem::resize_file(file, std::uintmax_t{200} << 20);
         },
         "larger than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder or FIFO of the previous case would block the next one from being made.
        // Removing a path that does not exist is not an error, so the first round is fine.
        std::filesystem::remove_all(file);
        c.make();
        settings.LoadFile(file, &error);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(settings.Get("site.prefix"), "https://fans.example");
    }

    // A 10 MB value is left out, and named; the others are kept.
    std::filesystem::remove_all(file);
    // At 10,485,760 characters the value pushes the file itself past the 1 MB file limit, so only
    // the size message is checked here.
    WriteFile(file, R"({"site.prefix": ")" + std::string(10 << 20, 'x') + R"(", "a": "b"})");
    settings.LoadFile(file, &error);
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    // One byte over the limit for a single value, which tests the value limit rather than the file
    // limit.
    WriteFile(file, R"({"site.prefix": ")" + std::string(rt::Settings::kMaxValueBytes + 1, 'x') +
                        R"(", "a": "b"})");
    settings.LoadFile(file, &error);
    // Unlike malformed JSON, an overlong value costs only its own key: the error names it, the
    // earlier default stays and "a" is still loaded.
    EXPECT_NE(error.find("\"site.prefix\""), std::string::npos) << error;
    EXPECT_EQ(settings.Get("site.prefix"), "https://fans.example");
    EXPECT_EQ(settings.Get("a"), "b");
    // The same limit holds for flags: the overlong override is ignored and the default remains.
    settings.Override("site.prefix", std::string(rt::Settings::kMaxValueBytes + 1, 'y'));
    EXPECT_EQ(settings.Get("site.prefix"), "https://fans.example");
}
