#pragma once
// The question bank of the entry quiz: four stages, one question each, read from the
// built-in table unlock_quiz/<language>.txt (the English name of the language). A stage
// begins with "[stage]", then one "field: value" a line: title, period, question, right (one)
// and wrong (three).
#include <string>
#include <vector>

struct UnlockStage {
    std::string title;
    std::string period;
    std::string question;
    std::string right;
    std::vector<std::string> wrong;
};

class UnlockQuizBank {
  public:
    static constexpr int kStageCount = 4;
    static constexpr int kWrongCount = 3;

    // Complete stages in file order; what is malformed is described in *error (one line each,
    // with its line number) and that stage is left out.
    static std::vector<UnlockStage> Parse(const std::string& text, std::string* error = nullptr);
    // The table of the language from the built-in tables folder. A stage missing there is
    // taken from the English table, and one missing in both by a plain stand-in, so that the
    // quiz always has its four stages.
    static std::vector<UnlockStage> Load(const std::string& tablesDir,
                                         const std::string& language = "English");
};
