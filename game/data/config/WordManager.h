#pragma once
// Level records already looked up, kept per run.

#include "game/data/config/ConfFirst.h"

#include <map>
#include <memory>

namespace game {

class WordManager {
public:
    static WordManager& Instance();
    std::map<int, std::shared_ptr<const ConfFirst>> questionConf;
    std::shared_ptr<const ConfFirst> GetQuestionConfByLvl(int lvl);
};

} // namespace game
