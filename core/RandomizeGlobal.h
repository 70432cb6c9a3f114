#pragma once
// Shuffles on the global generator. Every shuffle moves every element (Sattolo's cyclic
// variant of Fisher-Yates): games rely on the first entry never staying first.
#include <string>
#include <vector>

class RandomizeGlobal {
  public:
    // Each returns a shuffled copy and leaves its input as it was.
    static std::vector<int> ShuffleInt(const std::vector<int>& oriArray);
    static std::vector<std::string> ShuffleStringArray(const std::vector<std::string>& oriArray);
    static std::vector<int> ShuffleListInt(const std::vector<int>& theList);
    static std::vector<std::string> ShuffleListString(const std::vector<std::string>& theList);

    // 0, 1, ..., theLength - 1, shuffled when andShuffleIt.
    static std::vector<int> CreatAnSimpleIntArray(int theLength, bool andShuffleIt);
    static std::vector<int> NewCopyOfAnIntArray(const std::vector<int>& oriARR) { return oriARR; }
    static std::vector<std::string> NewCopyOfAStringArray(const std::vector<std::string>& oriARR) {
        return oriARR;
    }
};
