#pragma once
// An in-memory tree database speaking the REST protocol the client uses: GET, PATCH and PUT of
// "/{path}.json", orderBy="$value"&limitToLast=N, ETags on request and conditional PUTs with
// if-match (412 with the current value on a mismatch). Requests must carry auth=<token>.
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "NetTestSupport.h"

namespace nettest {

class FakeTreeServer {
  public:
    explicit FakeTreeServer(std::string token);
    std::string Url() const { return server_.Url(); }
    // Raw request targets, in arrival order.
    std::vector<std::string> Targets();

  private:
    nlohmann::json* Find(const std::string& path, bool create);
    bool Authorised(const httplib::Request& req, httplib::Response& res);

    LoopbackServer server_;
    std::string token_;
    std::mutex mutex_;
    nlohmann::json tree_ = nlohmann::json::object();
    std::vector<std::string> targets_;
};

}  // namespace nettest
