#pragma once
// How one request ended, as handed to the services layered on the client.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/net/HttpResponse.h"
#include "runtime/net/TaskKind.h"

namespace rt {

struct HttpOutcome {
    TaskKind kind = TaskKind::Pending;
    std::string error;  // empty on success
    HttpResponse response;
    std::vector<std::uint8_t> bytes;  // the body, for requests that asked for bytes
};

}  // namespace rt
