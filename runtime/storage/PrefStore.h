#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// Persistent key -> int | float | string store in one SQLite file.
//
// Set*/Delete* change the store at once inside an open transaction, so reads see them
// immediately; Save() commits that transaction durably (the "flush"). Anything not saved
// may be lost if the process dies; closing the store normally commits it.
// One PrefStore per file: the open transaction holds the file's write lock until Save().
class PrefStore {
    // Keeps construction to Open() while allowing make_unique.
    struct Key {
        explicit Key() = default;
    };

  public:
    // Opens (or creates) the store at `path`, creating missing parent folders. A file that
    // is not a database, fails its check or has a foreign schema is moved aside to
    // `<path>.corrupt-<unix time>` and a fresh store is created; `message` (and stderr) then
    // says so. Returns nullptr, with the reason in `message`, when no store can be opened
    // without touching the existing file (locked, unreadable, folder not writable, ...). A
    // good store that cannot be written (the device is full) opens read-only, and `message`
    // says so.
    static std::unique_ptr<PrefStore> Open(const std::string& path, std::string* message);

    PrefStore(Key, sqlite3* db);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or a key holding another type, reads as `def`.
    int GetInt(const std::string& key, int def = 0);
    float GetFloat(const std::string& key, float def = 0.0f);
    std::string GetString(const std::string& key, const std::string& def = "");

    // False when the store refused the write (locked, disk full, NaN, ...); the key keeps
    // its previous value then.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits every change since the last Save() to disk; true once it is durable.
    bool Save();

    // One value of a batch.
    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    // Saves what is pending, then writes every entry and commits them in one durable
    // transaction: after a crash either all of them are stored or none. False when the store
    // refused any of them; none of them is stored then.
    bool SaveBatch(const std::vector<Entry>& entries);

    // Opened for reading only (the device is full or the file cannot be written): every
    // write fails, reads see what is stored.
    bool IsReadOnly() const { return readOnly_; }
    // The last write or save failed because the device is full.
    bool LastFailureWasFull() const { return lastFull_; }

    // Every entry as (key, "int:5" | "float:0.5" | "string:text"), sorted by key.
    // Control characters and backslashes in strings are escaped so one entry is one line.
    std::vector<std::pair<std::string, std::string>> Dump();

  private:
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalize {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

    static std::unique_ptr<PrefStore> OpenReadOnly(const std::string& path);
    // Runs one prepared lookup of `key`; the statement is left on its row (or done).
    sqlite3_stmt* Find(const std::string& key);
    bool BeginWrite();
    bool Write(sqlite3_stmt* stmt, const std::string& key);
    void Report(const char* what);
    bool Rollback();

    // Statements are declared after the connection so they are finalized before it closes.
    std::unique_ptr<sqlite3, DbClose> db_;
    Stmt select_;
    Stmt upsert_;
    Stmt erase_;
    Stmt eraseAll_;
    Stmt dump_;
    bool readOnly_ = false;
    bool lastFull_ = false;
};

}  // namespace rt
