/*
 * Maps an outcome to a short fixed label; the strings are literals, so callers must not free them.
 */
#include "runtime/net/TaskKind.h"

namespace rt {

const char* TaskKindName(TaskKind kind) {
    switch (kind) {
        case TaskKind::Pending:
            return "pending";
        case TaskKind::Success:
            return "success";
        case TaskKind::ConnectionError:
            return "connection error";
        case TaskKind::HttpStatus:
            return "HTTP status";
        case TaskKind::BadResponse:
            return "bad response";
        case TaskKind::Rejected:
            return "rejected";
        case TaskKind::LocalError:
            return "local error";
        case TaskKind::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "unknown";
}

}  // namespace rt
