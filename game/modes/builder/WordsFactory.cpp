#include "game/modes/builder/WordsFactory.h"

#include "game/data/config/ConfigMgr.h"
#include "game/modes/builder/LetterJoint.h"

#include <algorithm>

namespace game {

void WordsFactory::Init() {
    // Before the table is loaded there is nothing to propose.
    const auto& table = ConfigMgr::Instance().confWordInfo.Value;
    Init(table ? table->Keys() : std::vector<std::string>{});
}

void WordsFactory::Init(std::vector<std::string> list) {
    idioms = std::move(list);
    chars_.clear();
    chars_.reserve(idioms.size());
    for (const auto& idiom : idioms)
        chars_.push_back(SplitIdiom(idiom));
    tempList.reserve(idioms.size());
}

void WordsFactory::RandomIdioms(int count, std::vector<IdiomJoint>& outList, std::mt19937& rng) {
    tempList.clear();
    for (const auto& idiom : idioms)
        tempList.emplace_back(nullptr, 0, idiom);
    RandFromList(tempList, count, outList, rng);
}

void WordsFactory::RandFromList(std::vector<IdiomJoint>& list, int count, std::vector<IdiomJoint>& outList,
                                std::mt19937& rng) {
    for (int n = 0; n < count && !list.empty(); ++n) {
        std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
        const size_t i = pick(rng);
        outList.push_back(std::move(list[i]));
        // Order of the rest does not matter to a uniform draw.
        list[i] = std::move(list.back());
        list.pop_back();
    }
}

void WordsFactory::PickIdioms(const std::vector<std::string>& ignores, const std::shared_ptr<LetterJoint>& letter,
                              std::vector<IdiomJoint>& outList) const {
    for (size_t k = 0; k < idioms.size(); ++k) {
        const int place = letter->JointPlace(chars_[k]);
        if (place < 0) continue;
        if (std::find(ignores.begin(), ignores.end(), idioms[k]) != ignores.end()) continue;
        outList.emplace_back(letter, place, idioms[k]);
    }
}

} // namespace game
