#include "game/modes/creator/CreateTilesManager.h"

#include "game/modes/builder/BuilderEvents.h"
#include "game/modes/builder/IdiomTile.h"
#include "game/modes/creator/CreatorEvents.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/core/EventBus.h"
#include "game/core/JsonRecord.h"
#include "game/data/player/ConstVal.h"
#include "game/puzzle/LayoutManager.h"
#include "game/puzzle/TileActor.h"

namespace game {

void CreateTilesManager::Fields(engine::FieldVisitor& v) {
    v.Field("width", width);
    v.Field("height", height);
    v.Field("idiomTemplate", idiomTemplate);
    v.Field("tileTemplate", tileTemplate);
    v.Field("eventBus", eventBus);
    v.Field("layoutManager", layoutManager);
}

void CreateTilesManager::StartCreate() {
    engine::LogInfo("start create");
    step = 0;
    if (eventBus) {
        subscriptions_.push_back(eventBus->Subscribe(BuilderEvent::PickIdiom, this,
                                                     [this](const IdiomJoint& joint) { OnPickIdiom(joint); }));
        subscriptions_.push_back(eventBus->Subscribe(CreatorEvent::UndoPick, this, [this] { OnUndoPick(); }));
    }
    SetupTiles();
    AlignTiles();
    groupManager = std::make_unique<TileCreateGroupManager>(tileDatas, width, height);
    GenerateIdioms();
    if (eventBus) eventBus->Fire(CreatorEvent::StepChange, step);
}

bool CreateTilesManager::StartPreview(const ConfFirst& level) {
    engine::LogInfo("start preview");
    SetupTiles();
    AlignTiles();
    // Any client can upload a level text, so only a level the game would play is drawn.
    std::string why;
    if (!ConfFirst::IsPlayable(level, &why)) {
        engine::LogWarning("preview: the level is refused: " + why);
        return false;
    }
    for (size_t i = 0; i < level.word.size(); ++i) {
        auto& cell = tileDatas[static_cast<size_t>(level.posx[i])][static_cast<size_t>(level.posy[i])];
        cell->SetDefault(level.word[i]);
        cell->SetDirty();
    }
    return true;
}

ConfFirst CreateTilesManager::GenerateConfig() const {
    return groupManager ? groupManager->GenerateConfig() : ConfFirst{};
}

std::string CreateTilesManager::ExportText(const ConfFirst& level) {
    Json j = ToJson(level);
    for (const char* key : {"barrier", "answer"})
        if (j[key].empty()) j[key] = nullptr;
    for (const char* key : {"name", "headImg"})
        if (j[key].get<std::string>().empty()) j[key] = nullptr;
    return Dump(j);
}

void CreateTilesManager::OnPickIdiom(const IdiomJoint& joint) {
    // A tap on a button already on its way out, or past the last idiom, places nothing.
    if (!groupManager || idiomObjects.empty() || step >= ConstVal::CreateLevelIdiomNum) return;
    ClearIdioms();
    groupManager->JointIdiom(joint);
    step += 1;
    if (eventBus) eventBus->Fire(CreatorEvent::StepChange, step);
    ResetTiles();
    if (step < ConstVal::CreateLevelIdiomNum) GenerateIdioms();
}

void CreateTilesManager::OnUndoPick() {
    if (!groupManager || step <= 0) return;
    groupManager->Pop();
    ClearIdioms();
    ResetTiles();
    GenerateIdioms();
    step -= 1;
    if (eventBus) eventBus->Fire(CreatorEvent::StepChange, step);
}

void CreateTilesManager::SetupTiles() {
    if (tilesBuilt_) return;
    if (!tileTemplate) {
        engine::LogError("creator without a cell resource");
        return;
    }
    auto* parent = layoutManager && layoutManager->up ? layoutManager->up->gameObject() : gameObject();
    TileActor::BuildGrid(*tileTemplate, parent, eventBus, tileDatas, tiles);
    tilesBuilt_ = true;
}

void CreateTilesManager::AlignTiles() {
    if (!layoutManager) return;
    const TileLayoutInfo layout = layoutManager->DefaultLayout();
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            auto* cell = tiles[x][y].Get();
            if (!cell) continue;
            cell->transform()->SetLocalPosition(
                {layout.x + layout.size * (x + 0.5f), layout.y + layout.size * (y + 0.5f), 0});
            cell->SetOriginScale(1);
        }
}

void CreateTilesManager::GenerateIdioms() {
    if (!groupManager) return;
    groupManager->GenerateIdioms(kCandidates, idiomsPicked);
    for (size_t i = 0; i < idiomsPicked.size(); ++i)
        GenerateIdiomsActor(idiomsPicked[i], static_cast<int>(i));
    idiomsPicked.clear();
}

void CreateTilesManager::GenerateIdiomsActor(const IdiomJoint& joint, int index) {
    if (!idiomTemplate) return;
    auto* parent = layoutManager && layoutManager->down ? layoutManager->down->gameObject() : gameObject();
    auto* go = engine::Instantiate(*idiomTemplate, parent);
    go->SetName("Idiom_" + std::to_string(index));
    const int c = index % 3, r = index / 3;
    go->transform()->SetLocalPosition({kCandidateDx * c - kCandidateDx, kCandidateTop - kCandidateDy * r, 0});
    auto* tile = go->GetComponent<IdiomTile>();
    if (!tile) tile = go->AddComponent<IdiomTile>();
    tile->eventBus = eventBus;
    tile->SetJoint(joint);
    go->SetActive(true);
    idiomObjects.push_back(tile);
}

void CreateTilesManager::ClearIdioms() {
    for (auto& tile : idiomObjects) {
        if (!tile) continue;
        // Off at once: the destroy waits for the frame's end, and a button still shown could be tapped.
        tile->gameObject()->SetActive(false);
        engine::Destroy(tile->gameObject());
    }
    idiomObjects.clear();
}

void CreateTilesManager::ResetTiles() {
    for (auto& column : tiles)
        for (auto& cell : column) {
            if (!cell) continue;
            cell->answer = {};
            if (cell->data) cell->data->SetDirty();
        }
}

} // namespace game
