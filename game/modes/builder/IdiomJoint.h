#pragma once
// One proposed idiom: the placed character it would cross and where that character sits in it.

#include <memory>
#include <string>

namespace game {

class LetterJoint;

class IdiomJoint {
public:
    IdiomJoint() = default;
    IdiomJoint(std::shared_ptr<LetterJoint> letter, int place, std::string words)
        : words(std::move(words)), letter(std::move(letter)), place(place) {}

    std::string words;
    std::shared_ptr<LetterJoint> letter; // none for the first idiom
    int place = 0;                       // from the left across, from the bottom down
};

} // namespace game
