/*
 * Exercises the preference store against real database files in a temporary folder, looking at
 * what a caller reads back after each kind of ending: a normal close, a kill, a damaged file and a
 * full device. Most cases write through one store, let it go out of scope and open the path again,
 * so the later checks see the file and not state held in memory. Crash cases run the writer in a
 * forked child and inspect the file from the parent. Damage cases also compare the copies set
 * aside byte for byte, and the full-device case swaps SQLite's file layer before opening.
 */
#include "runtime/storage/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "tests/runtime/storage/FullDiskVfs.h"
#include "tests/runtime/storage/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A failed open is recorded here without stopping the test, and the null store is still returned.
// Callers that go on to use the store therefore assert on it themselves.
std::unique_ptr<rt::PrefStore> OpenQuietly(const std::string& path, std::string* message) {
    auto store = rt::PrefStore::Open(path, message);
    EXPECT_NE(store, nullptr) << *message;
    return store;
}

// Binary mode keeps the bytes exact, which the comparison of damaged files with their copies
// depends on.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lists the files set aside in the folder, leaving out any log that was moved along with them, so
// that one damaged store counts once. Directory order is unspecified, so the result is sorted; the
// damage test relies on the newest copy sorting last.
std::vector<std::string> CorruptCopies(const TempDir& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos)
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Ends the process on the spot: no destructor runs, so nothing is closed or committed.
[[noreturn]] void KillNow() {
    raise(SIGKILL);
    _exit(3);  // not reached
}

// Runs `body` in a child process, which must end with KillNow() while its store is open.
void RunAndKill(const std::function<void()>& body) {
    // The child gets its own copy of memory, so nothing the body changes in captured variables
    // reaches the parent. Only the files it wrote do.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        // A body that returns must not fall back into the test runner, which would then run on in
        // two processes.
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // An ordinary exit fails here and the status tells why: 2 means the body's own setup failed, 4
    // that it returned without killing itself.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

}  // namespace

TEST(PrefStore, ValuesOfEachTypeSurviveReopenAndOtherTypesReadAsDefault) {
    TempDir dir;
    const std::string path = dir / "nested/folder/prefs.db";  // parents do not exist yet
    // The explicit length keeps the zero byte and what follows it; the plain constructor would
    // stop after the first letter.
    const std::string withNul("a\0b", 3);
    // Longer than SQLite's largest page of 65536 bytes, so the value has to be spread over several
    // pages.
    const std::string longText(100000, 'x');
    std::string message;
    {
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store);
        EXPECT_TRUE(message.empty()) << message;
        EXPECT_TRUE(store->SetInt("min", INT_MIN));
        EXPECT_TRUE(store->SetInt("max", INT_MAX));
        // Exact equality is fair after reopening: SQLite keeps reals as doubles, and a float goes
        // to double and back without loss.
        EXPECT_TRUE(store->SetFloat("tenth", 0.1f));
        EXPECT_TRUE(store->SetFloat("inf", std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(store->SetFloat("whole", 3.0f));  // must stay a float, not become an int
        EXPECT_TRUE(store->SetString("empty", ""));
        EXPECT_TRUE(store->SetString("utf8", "Tiếng việt"));
        EXPECT_TRUE(store->SetString("nul", withNul));
        EXPECT_TRUE(store->SetString("long", longText));
        // The key is written as a number and then as text. The later write must replace the type
        // along with the value, so reading it as a number below gives the default.
        EXPECT_TRUE(store->SetInt("changes", 7));
        EXPECT_TRUE(store->SetString("changes", "now text"));
        EXPECT_EQ(store->GetInt("min", 0), INT_MIN);  // visible before Save()
        EXPECT_TRUE(store->Save());
    }
    auto store = OpenQuietly(path, &message);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    EXPECT_EQ(store->GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(store->GetFloat("inf", 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("whole", 0), 3.0f);
    EXPECT_EQ(store->GetString("empty", "def"), "");
    EXPECT_EQ(store->GetString("utf8", ""), "Tiếng việt");
    EXPECT_EQ(store->GetString("nul", ""), withNul);
    EXPECT_EQ(store->GetString("long", ""), longText);
    EXPECT_EQ(store->GetString("changes", ""), "now text");

    // Missing keys and keys of another type read as the default.
    EXPECT_EQ(store->GetInt("absent", 42), 42);
    // Nothing is converted between types: 3.0 does not read as the number 3, nor INT_MAX as a
    // float.
    EXPECT_EQ(store->GetInt("utf8", 42), 42);
    EXPECT_EQ(store->GetInt("whole", 42), 42);
    EXPECT_EQ(store->GetInt("changes", 42), 42);
    EXPECT_EQ(store->GetFloat("max", 1.5f), 1.5f);
    EXPECT_EQ(store->GetFloat("empty", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("min", "def"), "def");
    EXPECT_EQ(store->GetString("tenth", "def"), "def");
}

TEST(PrefStore, RefusedWriteReportsFalseAndKeepsTheOldValue) {
    TempDir dir;
    std::string message;
    auto store = OpenQuietly(dir / "prefs.db", &message);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetFloat("speed", 2.5f));
    // SQLite would store NaN as NULL and read it back as 0.
    EXPECT_FALSE(store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(store->GetFloat("speed", 0), 2.5f);
    // A refused value must not spoil the write still pending from before it.
    EXPECT_TRUE(store->Save());
}

TEST(PrefStore, HasKeyDeleteKeyAndDeleteAllPersistOnceSaved) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    std::string message;
    {
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store);
        store->SetInt("a", 1);
        store->SetString("b", "2");
        store->SetFloat("c", 3);
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("A"));  // keys are case-sensitive
        store->DeleteKey("a");
        // Deleting a key that does not exist must do no harm to the pending changes.
        store->DeleteKey("never-there");
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        store->DeleteAll();
        // The emptiness is visible at once; the reopened store below shows that saving made it
        // last.
        EXPECT_TRUE(store->Dump().empty());
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenQuietly(path, &message);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Dump().empty());
}

TEST(PrefStore, KeysWithSqlMetacharactersAreStoredLiterally) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // Each key stores its own index, so two keys taken for one show up as a wrong number. Were the
    // key with the zero byte cut at that byte, it would become "k", and index 8 would read back as
    // 9. The empty key is valid too.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "x'); DROP TABLE prefs; --", "%", "a%",   "_",
        "?1",   "",           std::string("k\0z", 3),      "k", "a\nb", "Leaderboard_1_6"};
    std::string message;
    {
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store);
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_TRUE(store->SetInt(keys[i], static_cast<int>(i))) << i;
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenQuietly(path, &message);
    ASSERT_TRUE(store);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << i;
    }
    // Neither the quote nor anything after it may be dropped from "it's".
    EXPECT_FALSE(store->HasKey("it"));
    // One entry for each key also rules out stray entries.
    EXPECT_EQ(store->Dump().size(), keys.size());
    store->DeleteKey("%");  // not a pattern: "a%" stays
    EXPECT_TRUE(store->HasKey("a%"));
}

TEST(PrefStore, DumpIsSortedAndTypeTagged) {
    TempDir dir;
    std::string message;
    auto store = OpenQuietly(dir / "prefs.db", &message);
    ASSERT_TRUE(store);
    // Keys go in out of order, so the sorted result cannot come from insertion order. The text
    // holds a line break and a backslash: the dump writes the first as backslash and n and doubles
    // the second, so an entry stays on one line.
    store->SetString("b", "two\nlines\\");
    store->SetInt("a", -5);
    // The dump must give the short form 0.1, not the digits of the nearest float, 0.100000001.
    store->SetFloat("c", 0.1f);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store->Dump(),
              (Entries{{"a", "int:-5"}, {"b", "string:two\\nlines\\\\"}, {"c", "float:0.1"}}));
}

TEST(PrefStore, SavedValueSurvivesSigkillAndUnsavedLossLeavesStoreReadable) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    RunAndKill([&] {
        std::string message;
        auto store = rt::PrefStore::Open(path, &message);
        // The child reports trouble through its exit code, because a test expectation failing
        // there would be recorded only in the child's memory.
        if (!store || !store->SetInt("CashSave", 120) || !store->SetString("day", "20240102") ||
            !store->Save()) {
            _exit(2);
        }
        KillNow();
    });
    std::string message;
    {
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store);
        // An empty message shows that the log left by a killed process is taken up as normal, not
        // reported as damage.
        EXPECT_TRUE(message.empty()) << message;
        EXPECT_EQ(store->GetInt("CashSave", 0), 120);
        EXPECT_EQ(store->GetString("day", ""), "20240102");
    }

    // Killed with a write pending: the new value may be lost, the saved state may not.
    RunAndKill([&] {
        std::string msg;
        auto store = rt::PrefStore::Open(path, &msg);
        // The save comes before the writes, so both values are still pending when the process
        // dies.
        if (!store || !store->Save() || !store->SetInt("CashSave", 999) ||
            !store->SetInt("fresh", 1)) {
            _exit(2);
        }
        KillNow();
    });
    auto store = OpenQuietly(path, &message);
    ASSERT_TRUE(store);
    EXPECT_TRUE(message.empty()) << message;
    // The last saved value is back: 999 was never committed.
    EXPECT_EQ(store->GetInt("CashSave", 0), 120);
    EXPECT_FALSE(store->HasKey("fresh"));
    EXPECT_EQ(store->GetString("day", ""), "20240102");
    // The store must also take new writes after the kill, not merely be readable.
    EXPECT_TRUE(store->SetInt("CashSave", 130) && store->Save());
    EXPECT_TRUE(CorruptCopies(dir).empty());
}

TEST(PrefStore, CorruptStoreIsMovedAsideKeptAsFoundAndReplaced) {
    TempDir dir;
    const std::string path = dir / "prefs.db";

    // A real store large enough to span many pages, cut in half.
    {
        std::string message;
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store);
        for (int i = 0; i < 500; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        ASSERT_TRUE(store->Save());
    }
    // The store above is closed by now, so the main file holds the whole database and no log is
    // needed beside it.
    std::string truncated = ReadAll(path);
    // Guards the setup: the half that remains must still be more than 8192 bytes, with a valid
    // header but pages missing.
    ASSERT_GT(truncated.size(), 16384u);
    truncated.resize(truncated.size() / 2);

    std::string garbage;
    // A fixed formula gives the same bytes on every run. It starts with 0 and 138, so the file
    // cannot pass for a database by its header. The largest product, 4999 * 7919, fits in an int.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 251);

    // A valid SQLite database of something else.
    std::string foreign;
    {
        TempDir other;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((other / "x.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('a')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // Read only after the connection is closed, so the table is in the file.
        foreign = ReadAll(other / "x.db");
    }

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", garbage},
        {"shorter than a page", "x"},  // SQLite alone would take it for an empty database
        {"truncated database", truncated},
        {"foreign schema", foreign}};
    // Every case lands on the same path within the same second: each keeps its own copy.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        // A log left from the previous round belongs to another database and could be applied to
        // the bytes written next, so both side files go first.
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        WriteAll(path, cases[i].second);
        std::string message;
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store);
        EXPECT_NE(message.find("corrupt"), std::string::npos) << message;
        auto copies = CorruptCopies(dir);
        // Copies add up over the rounds: the third case, with i = 2, must leave three. A name used
        // twice would overwrite an earlier copy and leave fewer.
        ASSERT_EQ(copies.size(), i + 1);
        // The message has to name the new copy, so that the user's old data can be found.
        EXPECT_NE(message.find(copies.back()), std::string::npos) << message;
        EXPECT_EQ(ReadAll(copies.back()), cases[i].second);
        EXPECT_TRUE(store->Dump().empty());
        // The replacement must be a working store, not just an empty one.
        EXPECT_TRUE(store->SetInt("after", 1) && store->Save());
    }
}

TEST(PrefStore, UnopenablePathFailsWithoutTouchingIt) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // The inner folder makes the directory non-empty, so its survival shows that the path was
    // neither cleared nor replaced.
    fs::create_directories(path + "/inside");  // a folder where the file should be
    std::string message;
    EXPECT_EQ(rt::PrefStore::Open(path, &message), nullptr);
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    // A path that cannot be opened is no sign of damage, so nothing may be set aside.
    EXPECT_TRUE(CorruptCopies(dir).empty());
}

namespace {

// Closes every connection of the store so that the log is folded in and removed, as after a
// normal exit.
void MakeStore(const std::string& path, const std::vector<std::pair<std::string, int>>& values) {
    // The assertions leave only this helper when they fail, so a caller has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    std::string message;
    auto store = OpenQuietly(path, &message);
    ASSERT_TRUE(store) << message;
    for (const auto& [key, value] : values) ASSERT_TRUE(store->SetInt(key, value));
    ASSERT_TRUE(store->Save());
}

}  // namespace

TEST(PrefStore, BatchIsStoredWholeOrNotAtAll) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    std::string message;
    auto store = OpenQuietly(path, &message);
    ASSERT_TRUE(store);
    // No Save() follows: a batch commits by itself.
    ASSERT_TRUE(store->SaveBatch({{"CashSave", 125}, {"LastFree", std::string("638000")}}));
    EXPECT_EQ(store->GetInt("CashSave", 0), 125);
    EXPECT_EQ(store->GetString("LastFree", ""), "638000");

    // A refused member (NaN) keeps every member of the batch at its stored value.
    EXPECT_FALSE(store->SaveBatch({{"CashSave", 130},
                                   {"speed", std::numeric_limits<float>::quiet_NaN()},
                                   {"LastFree", std::string("639000")}}));
    // This member was valid and stood before the refused one, so an unchanged 125 means that the
    // batch was undone and not merely stopped.
    EXPECT_EQ(store->GetInt("CashSave", 0), 125);
    EXPECT_EQ(store->GetString("LastFree", ""), "638000");
    // Releasing first closes the old connection before the path is opened again. A plain
    // assignment would open the new store while the old one was still alive.
    store.reset();
    store = OpenQuietly(path, &message);
    EXPECT_EQ(store->GetInt("CashSave", 0), 125);

    // Killed right after a batch: all of it is there.
    RunAndKill([&] {
        std::string msg;
        auto s = rt::PrefStore::Open(path, &msg);
        // The kill comes straight after the batch, with no Save() between them, so the values
        // found later were made durable by SaveBatch alone.
        if (!s || !s->SaveBatch({{"CashSave", 150}, {"LastFree", std::string("640000")}})) {
            _exit(2);
        }
        KillNow();
    });
    store = OpenQuietly(path, &message);
    EXPECT_EQ(store->GetInt("CashSave", 0), 150);
    EXPECT_EQ(store->GetString("LastFree", ""), "640000");
}

TEST(PrefStore, FullDeviceFailsSavesHonestlyAndOpensReadOnly) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // Built through the normal file layer, so there is good progress on disk before the device
    // starts to fail.
    ASSERT_NO_FATAL_FAILURE(MakeStore(path, {{"CashSave", 100}, {"Puzzle_Progress_3", 4}}));
    // Declared before the stores so that it is destroyed after them. Only stores opened from here
    // on go through it.
    FullDiskVfs disk;
    std::string message;
    {
        auto store = OpenQuietly(path, &message);
        ASSERT_TRUE(store) << message;
        // There is still space at this point, so this store opens writable and meets the full
        // device while in use.
        EXPECT_FALSE(store->IsReadOnly());
        disk.SetFull(true);
        // The write itself may still fit in memory; the save cannot reach the disk.
        bool saved = store->SetInt("CashSave", 105) && store->Save();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(store->LastFailureWasFull());
        // What reads back is what is stored.
        EXPECT_EQ(store->GetInt("CashSave", 0), 100);
        EXPECT_FALSE(store->SaveBatch({{"CashSave", 105}, {"Puzzle_Progress_3", 5}}));
        // The reason for the failure is checked after each refused save, so a caller can tell a
        // full device from other errors.
        EXPECT_TRUE(store->LastFailureWasFull());
        EXPECT_EQ(store->GetInt("CashSave", 0), 100);
        EXPECT_EQ(store->GetInt("Puzzle_Progress_3", 0), 4);
        disk.SetFull(false);
        // Once space is back, the same store must work again without being reopened. The values
        // saved here, 105 and 5, are the ones the next store has to show.
        EXPECT_TRUE(store->SaveBatch({{"CashSave", 105}, {"Puzzle_Progress_3", 5}}));
    }

    // Starting on a full device: the progress shows, writes fail, nothing is moved aside.
    disk.SetFull(true);
    auto store = OpenQuietly(path, &message);
    ASSERT_TRUE(store) << message;
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    EXPECT_EQ(store->GetInt("CashSave", 0), 105);
    EXPECT_EQ(store->GetInt("Puzzle_Progress_3", 0), 5);
    // In a read-only store the write itself is refused, whereas above the failure could wait until
    // the save.
    EXPECT_FALSE(store->SetInt("CashSave", 110));
    EXPECT_FALSE(store->SaveBatch({{"CashSave", 110}}));
    EXPECT_TRUE(store->LastFailureWasFull());
    EXPECT_EQ(store->GetInt("CashSave", 0), 105);
    // Closed while the device is still full, so closing is covered as well.
    store.reset();
    disk.SetFull(false);
    // A full device must not be mistaken for a damaged file, or good progress would be replaced by
    // an empty store.
    EXPECT_TRUE(CorruptCopies(dir).empty());
}
