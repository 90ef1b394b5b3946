#include "game/modes/creator/CreatorShowcase.h"

#include "game/modes/creator/CreateTilesManager.h"
#include "game/modes/creator/InCreation.h"

#include "engine/GameObject.h"
#include "engine/Task.h"
#include "game/core/JsonRecord.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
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
    v.Field("qid", qid);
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
    std::string text;
    if (mode == "preview") text = SampleLevelText(7);
    if (mode == "server") {
        auto fetch = FetchLevel();
        text = co_await fetch;
    }
    auto open = InCreation::Show(text);
    engine::GameObject* window = co_await open;
    if (!window || mode != "build") co_return;
    auto* manager = window->GetComponentInChildren<CreateTilesManager>();
    for (int tries = 0; manager && manager->step < picks && tries < 40 && !manager->idiomObjects.empty(); ++tries) {
        // From the middle candidate on, so the picks vary with the draw; a pick that leaves nothing to
        // place next is undone, as a player would.
        auto& tiles = manager->idiomObjects;
        if (auto tile = tiles[(tiles.size() / 2 + tries) % tiles.size()]) tile->OnClick();
        if (manager->step < ConstVal::CreateLevelIdiomNum && manager->idiomObjects.empty()) manager->OnUndoPick();
        auto frame = engine::NextFrame();
        co_await frame;
    }
}

engine::Task<std::string> CreatorShowcase::FetchLevel() {
    Requets::GetMyCustomGame request;
    request.uid = PlayerData::Instance().GetUidStr();
    request.qid = qid;
    auto ctx = request.Send();
    if (!ctx) co_return std::string();
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    const Json& r = ctx->response;
    if (ctx->code != ResponseCode::OK || !r.is_object() || !r.contains("data") || !r["data"].is_object())
        co_return std::string();
    const Json& data = r["data"];
    if (data.contains("quesAnsCnt") && data["quesAnsCnt"].is_number_integer())
        PlayerData::Instance().quesAnsCnt = data["quesAnsCnt"].get<int>();
    co_return data.contains("ques") && data["ques"].is_string() ? data["ques"].get<std::string>() : std::string();
}

} // namespace game
