#pragma once
// The JSON tree in a local SQLite file, for a single device: one row per leaf value, keyed by
// its full path. Operations run in order on one worker thread.
#include <memory>
#include <string>

#include "runtime/net/TreeDatabase.h"

namespace rt {

class WorkQueue;

class SqliteTreeDatabase final : public TreeDatabase {
  public:
    // Opens or creates the file. If that fails every operation fails with OpenError().
    explicit SqliteTreeDatabase(std::string filePath);
    ~SqliteTreeDatabase() override;

    bool IsOpen() const;
    const std::string& OpenError() const;

  protected:
    Task<std::optional<nlohmann::json>> DoReadOnce(std::string path,
                                                   const NetOptions& options) override;
    Task<TreeChildren> DoQueryLastByValue(std::string path, int n,
                                          const NetOptions& options) override;
    Task<Done> DoUpdateChildren(std::string path, nlohmann::json children,
                                const NetOptions& options) override;
    Task<VersionedValue> DoReadWithVersion(std::string path, const NetOptions& options) override;
    Task<ConditionalSetResult> DoConditionalSet(std::string path, nlohmann::json value,
                                                std::string version,
                                                const NetOptions& options) override;

  private:
    class Store;
    template <class T, class Work>
    Task<T> Post(std::string path, const NetOptions& options, Work work);

    std::unique_ptr<Store> store_;
    std::unique_ptr<WorkQueue> worker_;  // last: drained and joined before the store closes
};

}  // namespace rt
