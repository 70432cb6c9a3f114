// One set of expectations for every tree database back end.
#include <gtest/gtest.h>

#include <memory>

#include "FakeTreeServer.h"
#include "NetTestSupport.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/RestTreeDatabase.h"
#include "runtime/net/SqliteTreeDatabase.h"

namespace {

using nettest::WaitFor;
using nlohmann::json;
using rt::TaskKind;

struct SqliteBackend {
    nettest::TempDir dir;
    // Members are built in declaration order and destroyed in reverse, so the directory exists
    // before the database opens its file and outlasts it.
    rt::SqliteTreeDatabase db{(dir.Path() / "tree.db").string()};
    rt::TreeDatabase& Db() { return db; }
};

struct RestBackend {
    // The server takes the same token the client sends below; the two must match for the shared
    // expectations to hold. It is also declared first because the database needs its address.
    nettest::FakeTreeServer server{"token-1"};
    rt::HttpClient http;
    rt::RestTreeDatabase db{http, {.root = server.Url(), .authToken = "token-1"}};
    rt::TreeDatabase& Db() { return db; }
};

// Holds a fresh back end for each test, so no test sees another's data. The tests reach it only
// through the TreeDatabase interface, which is what lets one body run against both.
template <class Backend>
class TreeDatabaseContract : public ::testing::Test {
  protected:
    rt::TreeDatabase& Db() { return backend_.Db(); }

    // Waits for the task and unwraps its value. It uses EXPECT rather than ASSERT because ASSERT
    // cannot be used in a function that returns a value, so after a failure the result is still
    // read.
    template <class T>
    T Get(const rt::Task<T>& task) {
        EXPECT_TRUE(WaitFor(task));
        EXPECT_EQ(task.Kind(), TaskKind::Success) << task.Error();
        return task.Result();
    }

    Backend backend_;
};

using Backends = ::testing::Types<SqliteBackend, RestBackend>;
TYPED_TEST_SUITE(TreeDatabaseContract, Backends);

// Absence is not an error: the read succeeds with an empty optional and the query succeeds with an
// empty list. Inside a typed test the fixture's members need this-> because the base class depends
// on the type parameter.
TYPED_TEST(TreeDatabaseContract, MissingNodeDoesNotExist) {
    EXPECT_FALSE(this->Get(this->Db().ReadOnce("VYR_Voting/PhotoListFile3")).has_value());
    EXPECT_TRUE(this->Get(this->Db().QueryLastByValue("VYR_Voting/Best_Song_202401", 20)).empty());
}

TYPED_TEST(TreeDatabaseContract, UpdateMergesChildrenAndKeepsOtherKeys) {
    auto& db = this->Db();
    this->Get(db.UpdateChildren("VYR_Voting/Best_MV_202402", {{"1", 1500}, {"2", 1400}}));
    // Key 2 goes from 1400 to 1510, key 3 is added and key 1 stays, because an update touches only
    // the keys it names.
    this->Get(db.UpdateChildren("VYR_Voting/Best_MV_202402", {{"2", 1510}, {"3", 1490}}));
    // Updating the parent must leave its other child, Best_MV_202402, in place.
    this->Get(db.UpdateChildren("VYR_Voting", {{"PhotoListFile0", 12}}));
    EXPECT_EQ(this->Get(db.ReadOnce("VYR_Voting/Best_MV_202402")),
              (json{{"1", 1500}, {"2", 1510}, {"3", 1490}}));
    // Slashes at either end of a path make no difference, and a leaf reads back as a bare number.
    EXPECT_EQ(this->Get(db.ReadOnce("/VYR_Voting/PhotoListFile0/")), json(12));

    // A null member removes that child; nested objects are stored whole.
    this->Get(
        db.UpdateChildren("VYR_Voting/Best_MV_202402", {{"1", nullptr}, {"9", {{"a", "b"}}}}));
    EXPECT_EQ(this->Get(db.ReadOnce("VYR_Voting/Best_MV_202402")),
              (json{{"2", 1510}, {"3", 1490}, {"9", {{"a", "b"}}}}));
    EXPECT_EQ(this->Get(db.ReadOnce("VYR_Voting")),
              (json{{"PhotoListFile0", 12},
                    {"Best_MV_202402", {{"2", 1510}, {"3", 1490}, {"9", {{"a", "b"}}}}}}));
}

TYPED_TEST(TreeDatabaseContract, QueryGivesTheLastChildrenByValueAscending) {
    auto& db = this->Db();
    this->Get(db.UpdateChildren(
        "chart", {{"10", 1500}, {"11", 1520}, {"12", 1490}, {"13", 1530}, {"14", 1505}}));
    // By value the order is 1490, 1500, 1505, 1520, 1530, so the last three are keys 14, 11 and
    // 13, smallest first. Neither key order nor insertion order gives that list.
    EXPECT_EQ(this->Get(db.QueryLastByValue("chart", 3)),
              (rt::TreeChildren{{"14", 1505}, {"11", 1520}, {"13", 1530}}));
    // A limit above the number of children returns all five.
    EXPECT_EQ(this->Get(db.QueryLastByValue("chart", 20)).size(), 5u);
}

TYPED_TEST(TreeDatabaseContract, ConditionalSetAppliesOnlyWhenUnchanged) {
    auto& db = this->Db();
    // A missing node still has a version, and passing it back means "write only if nothing is
    // there yet".
    auto first = this->Get(db.ReadWithVersion("GalleryVersion"));
    EXPECT_FALSE(first.value.has_value());
    auto applied = this->Get(db.ConditionalSet("GalleryVersion", 1, first.version));
    EXPECT_TRUE(applied.applied);
    EXPECT_EQ(applied.current, json(1));

    // Someone else wrote since our read: no change, and we learn what is there now.
    auto conflict = this->Get(db.ConditionalSet("GalleryVersion", 2, first.version));
    EXPECT_FALSE(conflict.applied);
    EXPECT_EQ(conflict.current, json(1));
    EXPECT_EQ(this->Get(db.ReadOnce("GalleryVersion")), json(1));

    // The failed attempt returned the current version, so the retry needs no further read.
    auto retry = this->Get(db.ConditionalSet("GalleryVersion", 2, conflict.version));
    EXPECT_TRUE(retry.applied);
    EXPECT_EQ(this->Get(db.ReadWithVersion("GalleryVersion")).value, json(2));
}

TYPED_TEST(TreeDatabaseContract, RefusesBadPathsAndKeysBeforeSending) {
    auto& db = this->Db();
    // Each path holds one forbidden character: a dot, a bracket, a hash, a dollar sign or a
    // control character.
    for (const char* path : {"a.b", "x[0]", "#top", "$value", "a\nb"}) {
        auto task = db.ReadOnce(path);
        ASSERT_TRUE(WaitFor(task));
        EXPECT_EQ(task.Kind(), TaskKind::Rejected) << path;
    }
    // Far deeper than the 64 levels a tree value may have, yet shallow enough that copying it
    // into the list below stays within a debug build's stack.
    json deep = 1;
    for (int i = 0; i < 200; ++i) deep = json{{"k", std::move(deep)}};
    // In turn: a value that is not an object, a key containing a slash, a forbidden key one level
    // down, and nesting beyond the limit. The third shows that keys are checked at every depth,
    // not just the top.
    for (const json& update : {json(5), json{{"a/b", 1}}, json{{"ok", {{"bad.key", 1}}}}, deep}) {
        auto task = db.UpdateChildren("node", update);
        ASSERT_TRUE(WaitFor(task));
        EXPECT_EQ(task.Kind(), TaskKind::Rejected) << task.Error();
    }
    // A limit of zero is refused rather than answered with an empty list.
    auto query = db.QueryLastByValue("node", 0);
    ASSERT_TRUE(WaitFor(query));
    EXPECT_EQ(query.Kind(), TaskKind::Rejected);
}

}  // namespace
