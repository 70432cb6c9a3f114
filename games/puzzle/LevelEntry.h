#pragma once
// One stage as read from a level list: its data, or why its line could not be read.
#include <optional>
#include <string>

template <class T>
struct LevelEntry {
    std::optional<T> stage;
    std::string error;  // names the list and the line when stage is empty

    bool Ok() const { return stage.has_value(); }
    static LevelEntry Fail(std::string why) { return LevelEntry{std::nullopt, std::move(why)}; }
};
