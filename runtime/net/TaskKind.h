#pragma once
// How a remote or background operation ended.
#include <cstdint>

namespace rt {

enum class TaskKind : std::uint8_t {
    Pending,          // still running
    Success,          // done; Result() holds the value
    ConnectionError,  // no usable answer: refused, unreachable, timed out, cut off, TLS, missing
                      // local file
    HttpStatus,       // the server answered with a status outside 2xx; Status() holds it
    BadResponse,      // the server answered 2xx with something that could not be understood
    Rejected,         // refused before anything was sent: bad name or path, service not configured
    LocalError,       // a local file or database could not be read or written
    Cancelled,        // cancelled by its token or by a scene change; it completes into nothing
};

const char* TaskKindName(TaskKind kind);

}  // namespace rt
