// The members' facts table.
#include "core/MemberFacts.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(member_facts) {
    std::string error;
    // Entries that come back are used even if an error was reported.
    for (const MemberFacts& m : ParseMemberFacts(std::string(input), &error)) (void)m.BirthDate();
}
