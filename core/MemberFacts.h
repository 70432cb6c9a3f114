#pragma once
// The members' facts from the built-in table members.txt, one line a member in member order:
// name, birth date (yyyymmdd), height in cm, blood group and colour (#rrggbb), tab-separated.
// The fan zone's member page shows them; the quizzes about members ask for them.
#include <string>
#include <vector>

#include "runtime/core/Math.h"

struct MemberFacts {
    std::string name;
    int year = 0, month = 0, day = 0;
    int heightCm = 0;
    std::string bloodGroup;
    rt::Color colour = rt::Color::White();
    // "1997-03-14"
    std::string BirthDate() const;
};

// Every well-formed line; a malformed one is described in *error (with its line number) and
// left out.
std::vector<MemberFacts> ParseMemberFacts(const std::string& text, std::string* error = nullptr);
// The table of the built-in tables folder; a missing or unreadable file gives no members.
std::vector<MemberFacts> LoadMemberFacts(const std::string& tablesDir);
