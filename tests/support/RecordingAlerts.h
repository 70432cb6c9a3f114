#pragma once
// An alert service for tests: keeps every alert so a test can read it and answer it.
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform/AlertService.h"

// Keeps every alert; Answer(i) presses a button of the oldest one still open.
class RecordingAlerts : public rt::AlertService {
  public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
        Completion done;
        bool answered = false;
    };
    void Show(const std::string& title, const std::string& message,
              std::vector<std::string> buttons, Completion done) override {
        shown.push_back({title, message, std::move(buttons), std::move(done)});
    }
    bool IsShowing() const override { return Open() != nullptr; }
    int QueuedCount() const override { return 0; }
    const Shown* Open() const {
        for (const Shown& s : shown)
            if (!s.answered) return &s;
        return nullptr;
    }
    // Presses button i of the open alert; a second press of the same alert (a double tap)
    // reaches the completion again, as a careless platform might deliver it.
    void Answer(int i, bool evenIfAnswered = false) {
        for (Shown& s : shown) {
            if (s.answered && !evenIfAnswered) continue;
            s.answered = true;
            if (s.done) s.done(i);
            return;
        }
    }
    std::vector<Shown> shown;
};
