// The entry quiz's question bank.
#include "economy/UnlockQuizBank.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(unlock_quiz) {
    std::string error;
    (void)UnlockQuizBank::Parse(std::string(input), &error);
}
