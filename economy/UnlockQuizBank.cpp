#include "economy/UnlockQuizBank.h"

#include <fstream>
#include <sstream>

#include "runtime/core/Log.h"

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    // A blank line has no first character to find, and substr would throw on npos.
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The period is the one field that may be empty.
bool Complete(const UnlockStage& s) {
    return !s.title.empty() && !s.question.empty() && !s.right.empty() &&
           int(s.wrong.size()) == UnlockQuizBank::kWrongCount;
}

}  // namespace

std::vector<UnlockStage> UnlockQuizBank::Parse(const std::string& text, std::string* error) {
    std::vector<UnlockStage> stages;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0, stageLine = 0;
    bool open = false;
    UnlockStage cur;
    auto note = [&](int at, const std::string& why) {
        if (error) *error += "line " + std::to_string(at) + ": " + why + "\n";
    };
    // Runs at each "[stage]" and once at the end of the text. Resetting cur keeps fields of a
    // rejected stage out of the next one.
    auto close = [&] {
        if (!open) return;
        if (Complete(cur))
            stages.push_back(cur);
        else
            note(stageLine, "stage needs a title, a question, one right and three wrong answers");
        cur = {};
        open = false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line == "[stage]") {
            close();
            open = true;
            stageLine = lineNo;
            continue;
        }
        // The first colon splits the line, so "question: Who: A or B" keeps "Who: A or B" as its
        // value.
        size_t colon = line.find(':');
        if (!open || colon == std::string::npos) {
            note(lineNo, "expected \"[stage]\" or \"field: value\"");
            continue;
        }
        std::string field = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        // A repeated title, period or question replaces the earlier one. A second right or a
        // fourth wrong answer is only noted, and the stage can still be complete.
        if (field == "title")
            cur.title = value;
        else if (field == "period")
            cur.period = value;
        else if (field == "question")
            cur.question = value;
        else if (field == "right" && cur.right.empty())
            cur.right = value;
        else if (field == "wrong" && int(cur.wrong.size()) < kWrongCount)
            cur.wrong.push_back(value);
        else
            note(lineNo, "unexpected field \"" + field + "\"");
    }
    // No "[stage]" follows the last stage, so it is closed here.
    close();
    return stages;
}

namespace {

std::vector<UnlockStage> ReadTable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    std::string error;
    std::vector<UnlockStage> stages = UnlockQuizBank::Parse(text.str(), &error);
    if (!file) error += "cannot read the file\n";
    if (!error.empty()) rt::LogWarning(path + ":\n" + error);
    return stages;
}

}  // namespace

std::vector<UnlockStage> UnlockQuizBank::Load(const std::string& tablesDir,
                                              const std::string& language) {
    const std::string folder = tablesDir + "/unlock_quiz/";
    std::vector<UnlockStage> stages = ReadTable(folder + language + ".txt");
    if (int(stages.size()) < kStageCount && language != "English") {
        std::vector<UnlockStage> english = ReadTable(folder + "English.txt");
        // With two stages read, entries 2 and 3 of the English table are appended.
        for (size_t i = stages.size(); i < english.size(); ++i) stages.push_back(english[i]);
    }
    while (int(stages.size()) < kStageCount) {
        int n = int(stages.size()) + 1;
        stages.push_back({"Stage " + std::to_string(n),
                          "",
                          "Question " + std::to_string(n),
                          "Right",
                          {"Wrong 1", "Wrong 2", "Wrong 3"}});
    }
    // Drops stages beyond the fourth.
    stages.resize(kStageCount);
    return stages;
}
