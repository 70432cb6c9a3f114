/*
 * Writes messages to stderr through one tagged helper, and drops debug messages while the flag is
 * off, which is how it starts.
 */
#include "runtime/core/Log.h"

#include <cstdio>

namespace rt {
namespace {
bool gDebug = false;
void Print(const char* tag, std::string_view msg) {
    // The precision bounds the read, because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(msg.size()), msg.data());
}
}  // namespace

void LogInfo(std::string_view msg) {
    Print("info", msg);
}
void LogWarning(std::string_view msg) {
    Print("warn", msg);
}
void LogError(std::string_view msg) {
    Print("error", msg);
}
void LogDebug(std::string_view msg) {
    if (gDebug) Print("debug", msg);
}
void SetDebugLog(bool on) {
    gDebug = on;
}
bool DebugLogOn() {
    return gDebug;
}

}  // namespace rt
