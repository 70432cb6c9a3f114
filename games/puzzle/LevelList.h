#pragma once
// A level list whose line k is stage k (spot the difference, member window, MV scene, name
// tag). Every line is read once when the list is made; a line that does not follow the format
// stays a stage of the list (the stage numbers after it do not move) whose entry carries the
// error instead of data.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/puzzle/LevelEntry.h"
#include "games/puzzle/LevelListText.h"

template <class T>
class LevelList {
  public:
    using Parser = std::function<LevelEntry<T>(const std::string& line)>;

    LevelList() = default;
    // listName goes into every error ("Diff.txt line 4: ...").
    LevelList(const std::string& text, const Parser& parse, std::string listName)
        : name_(std::move(listName)) {
        lines_ = LevelListText::Lines(text);
        entries_.reserve(lines_.size());
        for (size_t i = 0; i < lines_.size(); ++i) {
            LevelEntry<T> e = parse(lines_[i]);
            if (!e.Ok()) e.error = Where(int(i)) + e.error;
            entries_.push_back(std::move(e));
        }
    }

    int StageCount() const { return int(entries_.size()); }
    // A stage outside the list is an error entry too, never undefined behaviour.
    LevelEntry<T> Stage(int s) const {
        if (s < 0 || s >= StageCount())
            return LevelEntry<T>::Fail(name_ + ": no stage " + std::to_string(s) +
                                       " (the list has " + std::to_string(StageCount()) + ")");
        return entries_[size_t(s)];
    }
    const std::vector<LevelEntry<T>>& Entries() const { return entries_; }
    // The text of every line, as read (stage k is line k).
    const std::vector<std::string>& Lines() const { return lines_; }
    // The errors of every line, in line order.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& e : entries_)
            if (!e.Ok()) out.push_back(e.error);
        return out;
    }
    const std::string& Name() const { return name_; }

  private:
    std::string Where(int index) const {
        return name_ + " line " + std::to_string(index + 1) + " (stage " + std::to_string(index) +
               "): ";
    }

    std::string name_;
    std::vector<std::string> lines_;
    std::vector<LevelEntry<T>> entries_;
};
