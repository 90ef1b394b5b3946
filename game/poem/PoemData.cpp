#include "game/poem/PoemData.h"

#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"

#include <limits>

namespace game {

PoemData& PoemData::Instance() {
    return engine::Runtime::Current().Singleton<PoemData>();
}

void PoemData::SetScore(int value) {
    const int before = score_;
    score_ = value;
    GameGlobal::Instance().EventManager().OnPoemScoreChange.Invoke(before);
}

void PoemData::SetLevel(int value) {
    level_ = value;
    GameGlobal::Instance().EventManager().OnPoemLevelChange.Invoke();
}

engine::Task<void> PoemData::Init() {
    SetScore(0);
    SetLevel(0);
    if (!poemBank.Value) {
        auto load = poemBank.Load();
        if (!co_await load) co_return;
    }
    inited = true;
}

void PoemData::StartNextLevel(const PoemLevelConf& conf) {
    if (!levelData) levelData = std::make_shared<PoemLevelData>();
    levelData->InitLevelData(conf);
}

void PoemData::EndCurLevel() {
    if (levelData) levelData->Dispose();
}

void PoemData::ClearCurData() {
    SetLevel(1);
    SetScore(0);
}

int PoemData::Points(int levelIndex, double leftTimeMs) {
    const double points = (leftTimeMs + 1000) / 1000 * (levelIndex + 1) * (levelIndex + 4);
    if (!(points > 0)) return 0;
    if (points > std::numeric_limits<int>::max() / 2) return std::numeric_limits<int>::max() / 2;
    return static_cast<int>(points);
}

void PoemData::AddScore(double leftTimeMs) {
    const long long sum = static_cast<long long>(score()) + Points(level_, leftTimeMs);
    SetScore(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
}

} // namespace game
