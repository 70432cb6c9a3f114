#pragma once
// How one request ended, as handed to the services layered on the client.
#include <string>

#include "runtime/net/HttpResponse.h"
#include "runtime/net/TaskKind.h"

namespace rt {

struct HttpOutcome {
    TaskKind kind = TaskKind::Pending;
    std::string error;  // empty on success
    HttpResponse response;
};

}  // namespace rt
