#include "runtime/storage/PrefStore.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <type_traits>

namespace fs = std::filesystem;

namespace rt {

namespace {

// The value column has no declared type, so SQLite keeps each value in the storage class
// it was written with; that class is the entry's type and needs no tag of its own to keep
// in step. NaN binds as NULL and is refused by NOT NULL.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK(typeof(value) IN ('integer', 'real', 'text'))"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;";
constexpr int kSchemaVersion = 1;

enum class Verdict { Good, Empty, Corrupt, Failed };

struct Inspection {
    Verdict verdict;
    std::string reason;
};

bool IsCorruptionCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Inspection Failure(sqlite3* db, int rc) {
    return {IsCorruptionCode(rc) ? Verdict::Corrupt : Verdict::Failed, sqlite3_errmsg(db)};
}

// Runs `sql` (one statement) and hands each row to `row`; returns the SQLite result code.
template <class RowFn>
int Query(sqlite3* db, const char* sql, RowFn row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const unsigned char* text = sqlite3_column_text(stmt, col);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, col)))
                : std::string();
}

// SQLite takes a file shorter than a page for an empty database and would write over it,
// so anything that does not start like a database is caught before SQLite sees it.
bool HasForeignHeader(const std::string& path) {
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 || ec) return false;  // missing or new: fine
    static const char kMagic[] = "SQLite format 3";        // 16 bytes with its NUL
    char head[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // unreadable is not corrupt; SQLite reports it
    in.read(head, sizeof head);
    return in.gcount() != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0;
}

// Only reads, so a file found corrupt is moved aside exactly as it was found.
Inspection Inspect(sqlite3* db) {
    std::string check;
    int rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
    });
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (check != "ok") return {Verdict::Corrupt, "failed its check: " + check};

    int tables = 0;
    int version = 0;
    rc = Query(db, "SELECT count(*) FROM sqlite_master",
               [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
    if (rc == SQLITE_OK) {
        rc = Query(db, "PRAGMA user_version",
                   [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    }
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (tables == 0 && version == 0) return {Verdict::Empty, ""};
    if (version != kSchemaVersion) {
        return {Verdict::Corrupt,
                "not a preference store (schema version " + std::to_string(version) + ")"};
    }

    // Expect exactly (key primary key, value).
    std::string columns;
    rc = Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        columns += ColumnText(s, 1) + (sqlite3_column_int(s, 5) ? "*" : "") + ",";
    });
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (columns != "key*,value,") return {Verdict::Corrupt, "unexpected schema"};
    return {Verdict::Good, ""};
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// WAL with synchronous=FULL: a commit appends to the log and syncs it once, where a
// rollback journal syncs the journal and then the database on every commit. Save() runs
// after most game overs, so the cheaper durable commit matters; FULL (not NORMAL) makes
// the last commit survive power loss too. fullfsync only has an effect on Apple systems,
// where a plain fsync does not reach the disk.
bool Configure(sqlite3* db) {
    std::string mode;
    int rc =
        Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    return rc == SQLITE_OK && mode == "wal" && Exec(db, "PRAGMA synchronous = FULL") &&
           Exec(db, "PRAGMA fullfsync = ON") && Exec(db, "PRAGMA checkpoint_fullfsync = ON");
}

// Renames the store and its log beside it, so the bad data is kept for inspection and the
// fresh store cannot replay an old log. Returns the new name, or empty on failure.
std::string MoveAside(const std::string& path, std::string* error) {
    const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        *error = "could not rename it to " + target + ": " + ec.message();
        return "";
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            *error = "moved it to " + target + " but could not move its " + suffix +
                     " file: " + ec.message();
            return "";
        }
    }
    fs::remove(path + "-shm", ec);  // shared-memory index, rebuilt from the log
    return target;
}

void Tell(std::string* message, const std::string& text) {
    std::cerr << text << '\n';
    if (message) *message = text;
}

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    static const char kHex[] = "0123456789abcdef";
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// Leaves a shared statement ready for its next use, whatever path the caller takes.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int BindKey(sqlite3_stmt* stmt, const std::string& key) {
    return sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

void PrefStore::DbClose::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void PrefStore::StmtFinalize::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, std::string* message) {
    if (message) message->clear();
    const std::string where = "Preference store " + path;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            Tell(message, where + ": cannot create its folder: " + ec.message());
            return nullptr;
        }
    }

    std::string notice;  // what was done to a corrupt file, reported once the store is open
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        std::unique_ptr<sqlite3, DbClose> db(raw);
        if (rc != SQLITE_OK) {
            Tell(message,
                 where + " cannot be opened: " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
            return nullptr;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), 2000);

        Inspection found = HasForeignHeader(path)
                               ? Inspection{Verdict::Corrupt, "not an SQLite database"}
                               : Inspect(db.get());
        if (found.verdict == Verdict::Failed) {
            // Locked or unreadable is not corrupt: the file is left alone. A device too full
            // to open the log still lets the player see what is stored.
            if (auto store = OpenReadOnly(path)) {
                Tell(message, where + " cannot be written (" + found.reason +
                                  "); opened it read-only, changes will not be saved");
                return store;
            }
            Tell(message, where + " cannot be read: " + found.reason);
            return nullptr;
        }
        if (found.verdict == Verdict::Corrupt) {
            db.reset();
            if (attempt > 0) {
                Tell(message, notice + "; the fresh store is unusable too: " + found.reason);
                return nullptr;
            }
            std::string error;
            std::string target = MoveAside(path, &error);
            if (target.empty()) {
                Tell(message, where + " is corrupt (" + found.reason + ") and " + error +
                                  "; it was left in place and no store is open");
                return nullptr;
            }
            notice = where + " was corrupt (" + found.reason + "); moved it to " + target +
                     " and started an empty store";
            continue;
        }
        if (found.verdict == Verdict::Empty && !Exec(db.get(), kCreateSchema)) {
            Tell(message, where + ": cannot create the schema: " + sqlite3_errmsg(db.get()));
            return nullptr;
        }
        if (!Configure(db.get())) {
            std::string reason = sqlite3_errmsg(db.get());
            db.reset();
            if (auto store = found.verdict == Verdict::Good ? OpenReadOnly(path) : nullptr) {
                Tell(message, where + " cannot be written (" + reason +
                                  "); opened it read-only, changes will not be saved");
                return store;
            }
            Tell(message, where + ": cannot enable durable commits: " + reason);
            return nullptr;
        }

        auto store = std::make_unique<PrefStore>(Key{}, db.release());
        if (!store->select_ || !store->upsert_ || !store->erase_ || !store->eraseAll_ ||
            !store->dump_) {
            Tell(message, where + ": " + sqlite3_errmsg(store->db_.get()));
            return nullptr;
        }
        if (!notice.empty()) Tell(message, notice);
        return store;
    }
    return nullptr;
}

std::unique_ptr<PrefStore> PrefStore::OpenReadOnly(const std::string& path) {
    // Read-only through the log first (it may hold the last saves); then the database file
    // alone, for when not even the log's index can be made.
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    const std::pair<std::string, int> attempts[] = {
        {path, SQLITE_OPEN_READONLY},
        {uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : attempts) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        std::unique_ptr<sqlite3, DbClose> db(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db.get(), 1);
        if (Inspect(db.get()).verdict != Verdict::Good) continue;
        auto store = std::make_unique<PrefStore>(Key{}, db.release());
        if (!store->select_ || !store->dump_) continue;
        store->readOnly_ = true;
        return store;
    }
    return nullptr;
}

PrefStore::PrefStore(Key, sqlite3* db) : db_(db) {
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        return Stmt(stmt);
    };
    select_ = prepare("SELECT value FROM prefs WHERE key = ?1");
    upsert_ = prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    erase_ = prepare("DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = prepare("DELETE FROM prefs");
    dump_ = prepare("SELECT key, value FROM prefs ORDER BY key");
}

PrefStore::~PrefStore() {
    // A normal close keeps unsaved changes; only a killed process loses them.
    if (db_ && !sqlite3_get_autocommit(db_.get()) && !Exec(db_.get(), "COMMIT")) {
        Report("commit on close");
    }
}

void PrefStore::Report(const char* what) {
    lastFull_ = (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_FULL;
    std::cerr << "Preference store " << sqlite3_db_filename(db_.get(), "main") << ": " << what
              << " failed: " << sqlite3_errmsg(db_.get()) << '\n';
}

sqlite3_stmt* PrefStore::Find(const std::string& key) {
    sqlite3_stmt* stmt = select_.get();
    BindKey(stmt, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return stmt;
    if (rc != SQLITE_DONE) Report("read");
    return nullptr;
}

int PrefStore::GetInt(const std::string& key, int def) {
    ResetOnExit reset{select_.get()};
    sqlite3_stmt* row = Find(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return def;
    sqlite3_int64 value = sqlite3_column_int64(row, 0);
    return value < INT_MIN || value > INT_MAX ? def : static_cast<int>(value);
}

float PrefStore::GetFloat(const std::string& key, float def) {
    ResetOnExit reset{select_.get()};
    sqlite3_stmt* row = Find(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_FLOAT) return def;
    return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) {
    ResetOnExit reset{select_.get()};
    sqlite3_stmt* row = Find(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return def;
    return ColumnText(row, 0);
}

bool PrefStore::HasKey(const std::string& key) {
    ResetOnExit reset{select_.get()};
    return Find(key) != nullptr;
}

bool PrefStore::BeginWrite() {
    if (!sqlite3_get_autocommit(db_.get())) return true;
    if (Exec(db_.get(), "BEGIN IMMEDIATE")) return true;
    Report("begin");
    return false;
}

bool PrefStore::Write(sqlite3_stmt* stmt, const std::string& key) {
    ResetOnExit reset{stmt};
    if (readOnly_) {
        lastFull_ = true;  // opened read-only because it could not be written
        return false;
    }
    if (!BeginWrite() || BindKey(stmt, key) != SQLITE_OK) return false;
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    Report("write");
    if (sqlite3_get_autocommit(db_.get())) {
        // Disk full or I/O errors can roll back the whole transaction.
        std::cerr << "Preference store: changes since the last Save() were lost\n";
    }
    return false;
}

bool PrefStore::SetInt(const std::string& key, int value) {
    sqlite3_bind_int64(upsert_.get(), 2, value);
    return Write(upsert_.get(), key);
}

bool PrefStore::SetFloat(const std::string& key, float value) {
    sqlite3_bind_double(upsert_.get(), 2, static_cast<double>(value));
    return Write(upsert_.get(), key);
}

bool PrefStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_bind_text64(upsert_.get(), 2, value.data(), value.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    return Write(upsert_.get(), key);
}

void PrefStore::DeleteKey(const std::string& key) {
    Write(erase_.get(), key);
}

void PrefStore::DeleteAll() {
    ResetOnExit reset{eraseAll_.get()};
    if (readOnly_) return;
    if (BeginWrite() && sqlite3_step(eraseAll_.get()) != SQLITE_DONE) Report("delete all");
}

bool PrefStore::Save() {
    if (sqlite3_get_autocommit(db_.get())) return true;  // nothing pending
    if (Exec(db_.get(), "COMMIT")) {
        lastFull_ = false;
        return true;
    }
    Report("save");
    // What could not be committed is dropped, so reads show what is stored.
    const bool full = lastFull_;
    if (!Rollback()) Report("roll back");
    lastFull_ = full;
    return false;
}

bool PrefStore::Rollback() {
    return sqlite3_get_autocommit(db_.get()) || Exec(db_.get(), "ROLLBACK");
}

bool PrefStore::SaveBatch(const std::vector<Entry>& entries) {
    if (!Save() || !BeginWrite()) return false;
    for (const Entry& entry : entries) {
        bool written = std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) return SetInt(entry.key, value);
                if constexpr (std::is_same_v<T, float>) return SetFloat(entry.key, value);
                if constexpr (std::is_same_v<T, std::string>) return SetString(entry.key, value);
            },
            entry.value);
        if (!written) {
            const bool full = lastFull_;
            if (!Rollback()) Report("roll back");
            lastFull_ = full;
            return false;
        }
    }
    return Save();
}

std::vector<std::pair<std::string, std::string>> PrefStore::Dump() {
    std::vector<std::pair<std::string, std::string>> entries;
    sqlite3_stmt* stmt = dump_.get();
    ResetOnExit reset{stmt};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string value;
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER:
                value = "int:" + std::to_string(sqlite3_column_int64(stmt, 1));
                break;
            case SQLITE_FLOAT: {
                char buf[32];
                auto end = std::to_chars(buf, buf + sizeof buf,
                                         static_cast<float>(sqlite3_column_double(stmt, 1)))
                               .ptr;
                value = "float:" + std::string(buf, end);
                break;
            }
            default:
                value = "string:" + Escape(ColumnText(stmt, 1));
                break;
        }
        entries.emplace_back(Escape(ColumnText(stmt, 0)), std::move(value));
    }
    if (rc != SQLITE_DONE) Report("dump");
    return entries;
}

}  // namespace rt
