#pragma once
// The builder's idiom source, the idiom table's keys in table order, and its uniform draws.

#include "game/modes/builder/IdiomJoint.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace game {

class LetterJoint;

class WordsFactory {
public:
    // The keys of wordInfo.json.
    void Init();
    // A given list in place of the table (tests, the benchmark).
    void Init(std::vector<std::string> list);

    // Up to count distinct idioms as first-idiom candidates.
    void RandomIdioms(int count, std::vector<IdiomJoint>& outList, std::mt19937& rng);
    // Draws up to count entries uniformly without putting them back; consumes list.
    static void RandFromList(std::vector<IdiomJoint>& list, int count, std::vector<IdiomJoint>& outList,
                             std::mt19937& rng);
    // Every idiom not in ignores that can cross letter, in table order.
    void PickIdioms(const std::vector<std::string>& ignores, const std::shared_ptr<LetterJoint>& letter,
                    std::vector<IdiomJoint>& outList) const;

    std::vector<std::string> idioms;
    std::vector<IdiomJoint> tempList;

private:
    std::vector<std::array<std::string, 4>> chars_; // each idiom split once, for the scans
};

} // namespace game
