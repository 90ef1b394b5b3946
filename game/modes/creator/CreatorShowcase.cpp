#include "game/modes/creator/CreatorShowcase.h"

#include "game/modes/creator/CreateTilesManager.h"
#include "game/modes/creator/InCreation.h"

#include "engine/GameObject.h"
#include "engine/Task.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/ConstVal.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/modes/builder/IdiomTile.h"

#include <random>

namespace game {

void CreatorShowcase::Fields(engine::FieldVisitor& v) {
    v.Field("mode", mode);
    v.Field("picks", picks);
    v.Field("answers", answers);
}

void CreatorShowcase::Start() {
    Play().Forget();
}

std::string CreatorShowcase::SampleLevelText(uint32_t seed) {
    const auto& table = ConfigMgr::Instance().confWordInfo.Value;
    if (!table) return {};
    DataGrid grid;
    for (auto& column : grid)
        for (auto& cell : column)
            cell = std::make_shared<TileData>();
    TileCreateGroupManager builder(grid, kBoardSize, kBoardSize, table->Keys(), seed);
    std::mt19937 pick(seed);
    // A dead end is undone, as a player would; a few hundred tries always find a way.
    for (int tries = 0; tries < 500 && static_cast<int>(builder.groups.size()) < ConstVal::CreateLevelIdiomNum; ++tries) {
        std::vector<IdiomJoint> candidates;
        builder.GenerateIdioms(CreateTilesManager::kCandidates, candidates);
        if (candidates.empty()) {
            builder.Pop();
            continue;
        }
        builder.JointIdiom(candidates[pick() % candidates.size()]);
    }
    return CreateTilesManager::ExportText(builder.GenerateConfig());
}

engine::Task<void> CreatorShowcase::Play() {
    auto& configs = ConfigMgr::Instance();
    if (!configs.confWordInfo.Value) {
        auto init = configs.Init();
        co_await init;
    }
    auto& player = PlayerData::Instance();
    player.isAuth = true;
    player.quesAnsCnt = answers;
    InitMark::Instance().hasNetwork = true;
    const std::string text = mode == "preview" ? SampleLevelText(7) : std::string();
    auto open = InCreation::Show(text);
    engine::GameObject* window = co_await open;
    if (!window || mode == "preview") co_return;
    auto* manager = window->GetComponentInChildren<CreateTilesManager>();
    for (int i = 0; manager && i < picks && !manager->idiomObjects.empty(); ++i) {
        // The middle candidate, so the picks vary with the draw.
        auto& tiles = manager->idiomObjects;
        if (auto tile = tiles[tiles.size() / 2]) tile->OnClick();
        auto frame = engine::NextFrame();
        co_await frame;
    }
}

} // namespace game
