#pragma once
// Diagnostics to stderr. Debug lines are printed only when the development log is on.
#include <string_view>

namespace rt {

void LogInfo(std::string_view msg);
void LogWarning(std::string_view msg);
void LogError(std::string_view msg);
void LogDebug(std::string_view msg);
void SetDebugLog(bool on);
bool DebugLogOn();

}  // namespace rt
