#include "game/puzzle/NormalGame.h"

#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/TileGroupManager.h"

#include "engine/GameObject.h"

#include <chrono>
#include <random>

namespace game {

namespace {

// A new seed at every set-up, so a restart deals a new pool.
std::mt19937 FreshGenerator() {
    auto now = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::mt19937(now ^ std::random_device{}());
}

} // namespace

void NormalGame::SetupTileDatas() {
    const auto& c = *config;
    for (size_t i = 0; i < c.word.size(); ++i)
        tileDatas[c.posx[i]][c.posy[i]]->SetDefault(c.word[i]);
    for (int a : c.answer)
        tileDatas[c.posx[a]][c.posy[a]]->SetToAnswer(c.word[a]);
    for (int b : c.barrier)
        tileDatas[c.posx[b]][c.posy[b]]->SetBlock();
}

std::vector<engine::Handle<AnswerTile>> NormalGame::SetupAnswers(const engine::PrefabPtr& answerTemplate) {
    std::vector<int> list = config->answer;
    auto random = FreshGenerator();
    for (size_t n = list.size(); n > 1;) {
        size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        --n;
        std::swap(list[n], list[k]);
    }
    std::vector<engine::Handle<AnswerTile>> out;
    if (!answerTemplate) return out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        auto* go = engine::Instantiate(*answerTemplate);
        auto* tile = go->GetComponent<AnswerTile>();
        if (!tile) {
            engine::Destroy(go);
            continue;
        }
        tile->index = static_cast<int>(i);
        int a = list[i];
        tile->data = tileDatas[config->posx[a]][config->posy[a]];
        out.emplace_back(tile);
    }
    return out;
}

void NormalGame::Step(float delta) {
    groupManager.Step(delta);
}

void NormalGame::UpdateTiles() {
    groupManager.UpdateGroups();
}

} // namespace game
