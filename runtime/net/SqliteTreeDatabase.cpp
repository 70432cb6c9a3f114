/*
 * Keeps a JSON tree in one SQLite table with a row per leaf, keyed by its full path; inner nodes
 * exist only as shared beginnings of paths. An operation checks its arguments, then Post splits
 * the path and queues the work. The worker runs it in a transaction on the Store, and Finish
 * settles the task. A write clears the leaves above its node and all rows at and below it, so a
 * path is never both a leaf and the parent of another. The calling thread reads only the store's
 * opening error, which stays fixed after construction.
 */
#include "runtime/net/SqliteTreeDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/net/TaskSource.h"
#include "runtime/net/TreeValues.h"
#include "runtime/net/WorkQueue.h"

namespace rt {

using nlohmann::json;

namespace {

// An empty prefix is the root and adds no slash: "" and "a" give "a", then "a" and "b" give "a/b".
std::string Join(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "/" + key;
}

// Finalises a prepared statement when it goes.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    // A copy would finalise the same statement twice. Finalising a null pointer does nothing, so
    // an unprepared Statement may simply go.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

// Owns the connection; used only on the worker thread once constructed.
class SqliteTreeDatabase::Store {
  public:
    // Does not throw on an SQLite failure: it leaves error_ set and the statements possibly
    // unprepared. Post checks Ok() before it queues work that would use them.
    explicit Store(const std::string& filePath) {
        int rc = sqlite3_open_v2(filePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle with a message, which the destructor
            // closes. The handle is null when SQLite could not allocate it, and then only the code
            // can be described.
            error_ = "Could not open the database " + filePath + ": " +
                     (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            return;
        }
        sqlite3_busy_timeout(db_, 5000);
        // Another process opening the same new file at the same moment can make the switch to
        // WAL or the table's creation answer "busy" at once, without waiting (a read that must
        // turn into a write on an old snapshot): the set-up is tried again for a while rather
        // than leaving this connection broken for its whole life.
        std::string e;
        // The pauses add up to at most 250 * 20 ms = 5 seconds, on top of any waiting inside
        // SQLite. This blocks the thread that constructs the store.
        for (int attempt = 0; attempt < 250; ++attempt) {
            e = RunFixed("PRAGMA journal_mode=WAL");
            if (e.empty()) {
                e = RunFixed(
                    "CREATE TABLE IF NOT EXISTS tree (path TEXT PRIMARY KEY NOT NULL, value TEXT "
                    "NOT NULL) WITHOUT ROWID");
            }
            // The low byte is the primary code, so extended variants count too:
            // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. Other errors end the
            // loop at once.
            const int code = sqlite3_errcode(db_) & 0xff;
            if (e.empty() || (code != SQLITE_BUSY && code != SQLITE_LOCKED)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Must come after the table exists, because SQLite resolves table names when it prepares a
        // statement.
        if (e.empty()) e = PrepareAll();
        if (!e.empty()) error_ = "Could not open the database " + filePath + ": " + e;
    }

    ~Store() {
        // Statements have to go before the connection closes. The members' own destructors run
        // after this body and finalise again, so the pointers are cleared to make that a no-op.
        for (Statement* s : All()) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        sqlite3_close_v2(db_);
    }

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // A write uses BEGIN IMMEDIATE, which takes the write lock up front. With a plain BEGIN, a
    // transaction that reads first could find itself unable to start writing later.
    std::string Begin(bool write) { return Step(write ? beginWrite_ : beginRead_); }
    std::string Commit() { return Step(commit_); }
    // The result is dropped because the error that led here is the one to report.
    void Rollback() { Step(rollback_); }

    // The node at prefix, built from its leaf rows; null when there are none.
    std::string Read(const std::string& prefix, json& out) {
        out = json();
        // A leaf at the node itself is the whole answer, since Set leaves no rows below a leaf.
        // Otherwise out is still null and the rows below are gathered.
        if (std::string e = ReadLeaf(prefix, out); !e.empty() || !out.is_null()) return e;
        Statement& q = prefix.empty() ? selectAll_ : selectRange_;
        sqlite3_reset(q.stmt);
        if (!prefix.empty()) BindRange(q, prefix);
        // Length of the part of each path to pass over, with its slash. For prefix "a/b" it is 4,
        // so the row "a/b/c/d" is placed from "c/d" and yields {"c": {"d": leaf}}.
        const std::size_t skip = prefix.empty() ? 0 : prefix.size() + 1;
        int rc;
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            std::string path = Text(q, 0);
            json leaf = ParseJsonLimited(Text(q, 1));
            if (leaf.is_discarded()) {
                // An unfinished select would keep its read open while the transaction is being
                // rolled back.
                sqlite3_reset(q.stmt);
                return "Unreadable value stored at " + path;
            }
            json* node = &out;
            std::size_t start = skip;
            for (;;) {
                std::size_t slash = path.find('/', start);
                // For the last key slash is npos, and the huge count that results makes substr
                // take the rest of the string.
                std::string key = path.substr(start, slash - start);
                // Nodes become objects on first use, so rows may come in any order, and out stays
                // null when there are none.
                if (!node->is_object()) *node = json::object();
                if (slash == std::string::npos) {
                    (*node)[key] = std::move(leaf);
                    break;
                }
                node = &(*node)[key];
                start = slash + 1;
            }
        }
        sqlite3_reset(q.stmt);
        return rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    }

    // Replaces the node at prefix (whose keys are given) by a normalised value.
    std::string Set(const std::vector<std::string>& keys, const json& value) {
        std::string prefix;
        // A leaf above the node turns into an object holding it.
        if (!keys.empty()) {
            if (std::string e = DeleteLeaf(""); !e.empty()) return e;
        }
        // For keys a, b, c this removes leaves at "a" and "a/b"; the root's leaf went above.
        // Writing i + 1 on the left keeps an empty list from wrapping around.
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            prefix = Join(prefix, keys[i]);
            if (std::string e = DeleteLeaf(prefix); !e.empty()) return e;
        }
        if (!keys.empty()) prefix = Join(prefix, keys.back());
        // Two deletes are needed because the range below a prefix does not include the prefix
        // itself. Insert writes no row for null, so setting a node to null deletes it.
        if (std::string e = DeleteLeaf(prefix); !e.empty()) return e;
        if (std::string e = DeleteBelow(prefix); !e.empty()) return e;
        return Insert(prefix, value);
    }

  private:
    // A new statement has to be added both here and in PrepareAll, or it would outlive the closing
    // of the connection in ~Store or never be prepared.
    std::vector<Statement*> All() {
        return {&selectLeaf_, &selectRange_, &selectAll_,  &deleteLeaf_, &deleteRange_, &deleteAll_,
                &insert_,     &beginRead_,   &beginWrite_, &commit_,     &rollback_};
    }

    std::string Prepare(Statement& s, const char* sql) {
        if (sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
        return {};
    }

    std::string PrepareAll() {
        const std::pair<Statement*, const char*> all[] = {
            {&selectLeaf_, "SELECT value FROM tree WHERE path = ?1"},
            {&selectRange_, "SELECT path, value FROM tree WHERE path >= ?1 AND path < ?2"},
            {&selectAll_, "SELECT path, value FROM tree WHERE path <> ''"},
            {&deleteLeaf_, "DELETE FROM tree WHERE path = ?1"},
            {&deleteRange_, "DELETE FROM tree WHERE path >= ?1 AND path < ?2"},
            {&deleteAll_, "DELETE FROM tree"},
            {&insert_, "INSERT OR REPLACE INTO tree (path, value) VALUES (?1, ?2)"},
            {&beginRead_, "BEGIN"},
            {&beginWrite_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
        };
        for (const auto& [statement, sql] : all) {
            if (std::string e = Prepare(*statement, sql); !e.empty()) return e;
        }
        return {};
    }

    std::string RunFixed(const char* sql) {
        Statement s;
        if (std::string e = Prepare(s, sql); !e.empty()) return e;
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        }
        return rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    }

    std::string Step(Statement& s) {
        int rc = sqlite3_step(s.stmt);
        // Resetting makes the statement ready for its next use and ends its hold on the database;
        // clearing the bindings keeps old paths and values from leaking into that use.
        sqlite3_reset(s.stmt);
        sqlite3_clear_bindings(s.stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? std::string() : sqlite3_errmsg(db_);
    }

    static std::string Text(Statement& s, int column) {
        // The text is fetched before its length, as SQLite advises, so that the byte count fits
        // the converted text. A NULL column gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, column));
        return text ? std::string(text,
                                  static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, column)))
                    : std::string();
    }

    static void Bind(Statement& s, int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once. BindRange passes temporaries that
        // are gone before the statement runs.
        sqlite3_bind_text(s.stmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

    // Every path strictly below prefix lies in [prefix + "/", prefix + "0"): '0' follows '/'.
    static void BindRange(Statement& s, const std::string& prefix) {
        // For prefix "a" the range runs from "a/" up to "a0": "a/b" and "a/b/c" are inside, while
        // "a", "a-b" and "ab" are outside.
        Bind(s, 1, prefix + "/");
        Bind(s, 2, prefix + "0");
    }

    // A missing row is no error and leaves out as it was, which is why Read sets it to null first.
    std::string ReadLeaf(const std::string& path, json& out) {
        sqlite3_reset(selectLeaf_.stmt);
        Bind(selectLeaf_, 1, path);
        int rc = sqlite3_step(selectLeaf_.stmt);
        std::string error;
        if (rc == SQLITE_ROW) {
            out = ParseJsonLimited(Text(selectLeaf_, 0));
            if (out.is_discarded()) {
                out = json();
                error = "Unreadable value stored at " + path;
            }
        } else if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
        }
        sqlite3_reset(selectLeaf_.stmt);
        sqlite3_clear_bindings(selectLeaf_.stmt);
        return error;
    }

    std::string DeleteLeaf(const std::string& path) {
        Bind(deleteLeaf_, 1, path);
        return Step(deleteLeaf_);
    }

    std::string DeleteBelow(const std::string& prefix) {
        if (prefix.empty()) return Step(deleteAll_);
        BindRange(deleteRange_, prefix);
        return Step(deleteRange_);
    }

    // Splits a value into leaf rows: {"x": 1, "y": {"z": 2}} at "a" becomes "a/x" = 1 and "a/y/z"
    // = 2. Null and empty objects leave no row, so they read back as absent. Rows already there
    // are not cleared; Set does that beforehand.
    std::string Insert(const std::string& path, const json& value) {
        if (value.is_null()) return {};
        if (value.is_object()) {
            for (const auto& [key, child] : value.items()) {
                if (std::string e = Insert(Join(path, key), child); !e.empty()) return e;
            }
            return {};
        }
        Bind(insert_, 1, path);
        Bind(insert_, 2, value.dump());
        return Step(insert_);
    }

    sqlite3* db_ = nullptr;
    std::string error_;
    Statement selectLeaf_, selectRange_, selectAll_, deleteLeaf_, deleteRange_, deleteAll_, insert_,
        beginRead_, beginWrite_, commit_, rollback_;
};

namespace {

// Runs body inside a transaction; commits when it returns no error, else rolls back.
template <class StoreT, class Body>
std::string InTransaction(StoreT& store, bool write, Body body) {
    // Without a begun transaction there is nothing to roll back, so this returns directly. A
    // failed commit can leave the transaction open and therefore does lead to a rollback.
    if (std::string e = store.Begin(write); !e.empty()) return e;
    std::string e = body();
    if (e.empty()) e = store.Commit();
    if (!e.empty()) store.Rollback();
    return e;
}

}  // namespace

// A single worker runs the jobs one after another. The prepared statements and the open
// transaction are shared by all jobs and could not stand two at once.
SqliteTreeDatabase::SqliteTreeDatabase(std::string filePath)
    : store_(std::make_unique<Store>(filePath)), worker_(std::make_unique<WorkQueue>(1)) {}

SqliteTreeDatabase::~SqliteTreeDatabase() {
    // Queued jobs hold a plain pointer to the store, so the worker must be gone before the store
    // is destroyed.
    worker_.reset();
}

bool SqliteTreeDatabase::IsOpen() const {
    return store_->Ok();
}
const std::string& SqliteTreeDatabase::OpenError() const {
    return store_->Error();
}

template <class T, class Work>
Task<T> SqliteTreeDatabase::Post(std::string path, const NetOptions& options, Work work) {
    // The context is taken on the calling thread, so the request belongs to the scene that was
    // current at the call, not at the time the job runs.
    TaskSource<T> source(RequestContext::Begin(options));
    std::vector<std::string> keys;
    if (std::string e = SplitTreePath(path, keys); !e.empty()) {
        source.Fail(TaskKind::Rejected, std::move(e));
    } else if (!store_->Ok()) {
        source.Fail(TaskKind::LocalError, store_->Error());
    } else {
        worker_->Post([store = store_.get(), source, keys = std::move(keys),
                       work = std::move(work)]() mutable {
            // On the worker only ShouldAbort may be asked, as it uses the published generation. It
            // is checked once before the work begins; a job that has started runs to its end.
            if (source.Context().ShouldAbort()) {
                source.Fail(TaskKind::Cancelled, "Cancelled");
                return;
            }
            work(*store, keys, source);
        });
    }
    return source.GetTask();
}

namespace {

std::string JoinAll(const std::vector<std::string>& keys) {
    std::string prefix;
    for (const std::string& key : keys) prefix = Join(prefix, key);
    return prefix;
}

// The value is built by the caller even when there is an error, and is then dropped.
template <class T>
void Finish(TaskSource<T>& source, const std::string& error, T value) {
    if (error.empty()) {
        source.Succeed(std::move(value));
    } else {
        source.Fail(TaskKind::LocalError, "Database error: " + error);
    }
}

std::optional<json> Existing(json value) {
    if (value.is_null()) return std::nullopt;
    return value;
}

}  // namespace

Task<std::optional<json>> SqliteTreeDatabase::DoReadOnce(std::string path,
                                                         const NetOptions& options) {
    return Post<std::optional<json>>(
        std::move(path), options,
        [](Store& store, const std::vector<std::string>& keys, auto& source) {
            json value;
            // Read may run two selects, one for the leaf and one for the rows below. The
            // transaction gives both the same snapshot, so a write by another process cannot fall
            // between them.
            std::string e =
                InTransaction(store, false, [&] { return store.Read(JoinAll(keys), value); });
            Finish(source, e, Existing(std::move(value)));
        });
}

Task<TreeChildren> SqliteTreeDatabase::DoQueryLastByValue(std::string path, int n,
                                                          const NetOptions& options) {
    if (n < 1) {
        return TaskSource<TreeChildren>::Failed(options, TaskKind::Rejected,
                                                "A query must ask for at least one child");
    }
    return Post<TreeChildren>(
        std::move(path), options,
        [n](Store& store, const std::vector<std::string>& keys, auto& source) {
            json value;
            std::string e =
                InTransaction(store, false, [&] { return store.Read(JoinAll(keys), value); });
            // The arguments are evaluated after a failed read too, when value may be partly built;
            // Finish ignores the list in that case.
            Finish(source, e, LastChildrenByValue(value, n));
        });
}

Task<Done> SqliteTreeDatabase::DoUpdateChildren(std::string path, json children,
                                                const NetOptions& options) {
    if (!children.is_object()) {
        return TaskSource<Done>::Failed(options, TaskKind::Rejected,
                                        "An update of children must be a JSON object");
    }
    if (std::string e = CheckTreeValue(children); !e.empty()) {
        return TaskSource<Done>::Failed(options, TaskKind::Rejected, std::move(e));
    }
    return Post<Done>(
        std::move(path), options,
        [children = std::move(children)](Store& store, const std::vector<std::string>& keys,
                                         auto& source) {
            // One transaction covers all children, so an error at one of them also undoes those
            // already written.
            std::string e = InTransaction(store, true, [&] {
                std::vector<std::string> childKeys = keys;
                for (const auto& [key, child] : children.items()) {
                    // The child's key is added for one Set and removed again. With path "a" and
                    // {"b": 1, "c": 2} this writes "a/b", then "a/c", and leaves a sibling "a/d"
                    // alone.
                    childKeys.push_back(key);
                    if (std::string err = store.Set(childKeys, NormaliseTreeValue(child));
                        !err.empty()) {
                        return err;
                    }
                    childKeys.pop_back();
                }
                return std::string();
            });
            Finish(source, e, Done{});
        });
}

Task<VersionedValue> SqliteTreeDatabase::DoReadWithVersion(std::string path,
                                                           const NetOptions& options) {
    return Post<VersionedValue>(
        std::move(path), options,
        [](Store& store, const std::vector<std::string>& keys, auto& source) {
            json value;
            std::string e =
                InTransaction(store, false, [&] { return store.Read(JoinAll(keys), value); });
            VersionedValue result;
            // The version is computed from the value and not stored, so a missing node has one
            // too, that of null.
            result.version = TreeValueVersion(value);
            result.value = Existing(std::move(value));
            Finish(source, e, std::move(result));
        });
}

Task<ConditionalSetResult> SqliteTreeDatabase::DoConditionalSet(std::string path, json value,
                                                                std::string version,
                                                                const NetOptions& options) {
    if (std::string e = CheckTreeValue(value); !e.empty()) {
        return TaskSource<ConditionalSetResult>::Failed(options, TaskKind::Rejected, std::move(e));
    }
    return Post<ConditionalSetResult>(
        std::move(path), options,
        [value = NormaliseTreeValue(value), version = std::move(version)](
            Store& store, const std::vector<std::string>& keys, auto& source) {
            ConditionalSetResult result;
            json current;
            // Opened as a write although it begins with a read: the lock is held from the
            // comparison to the commit, so no other connection can change the node in between.
            std::string e = InTransaction(store, true, [&] {
                std::string prefix = JoinAll(keys);
                if (std::string err = store.Read(prefix, current); !err.empty()) return err;
                // A mismatch is not an error. The transaction commits without changes, applied
                // stays false, and current holds the stored value for the caller to try again
                // with.
                if (TreeValueVersion(current) != version) return std::string();
                if (std::string err = store.Set(keys, value); !err.empty()) return err;
                result.applied = true;
                // Reads the node back so that the returned value and version describe what is now
                // stored. If this or the commit fails, the task fails and applied is dropped with
                // the result.
                return store.Read(prefix, current);
            });
            result.version = TreeValueVersion(current);
            result.current = Existing(std::move(current));
            Finish(source, e, std::move(result));
        });
}

}  // namespace rt
