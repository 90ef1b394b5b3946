/*
 * Keeps each level record found through ConfigMgr, so later lookups return the same object even if
 * a server copy arrives afterwards.
 */
#include "game/data/config/WordManager.h"

#include "engine/Runtime.h"
#include "game/data/config/ConfigMgr.h"

namespace game {

WordManager& WordManager::Instance() {
    return engine::Runtime::Current().Singleton<WordManager>();
}

std::shared_ptr<const ConfFirst> WordManager::GetQuestionConfByLvl(int lvl) {
    if (auto it = questionConf.find(lvl); it != questionConf.end()) return it->second;
    auto level = ConfigMgr::Instance().GetQuestionConfByLvl(lvl);
    // A level that is not found is not remembered, so the next call asks again.
    if (level) questionConf[lvl] = level;
    return level;
}

} // namespace game
