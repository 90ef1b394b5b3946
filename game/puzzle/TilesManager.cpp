#include "game/puzzle/TilesManager.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/ChallengeGame.h"
#include "game/puzzle/ComboBar.h"
#include "game/puzzle/HintBubble.h"
#include "game/puzzle/LayoutManager.h"
#include "game/puzzle/LevelSave.h"
#include "game/puzzle/NormalGame.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TipActor.h"
#include "game/puzzle/Windows.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "game/core/EventBus.h"
#include "game/core/JsonRecord.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/UIManager.h"

#include <algorithm>

namespace game {

namespace {

TileActor* CellOf(engine::GameObject* go) {
    return go ? go->GetComponent<TileActor>() : nullptr;
}

void Track(const char* name, Json properties) {
    if (auto& track = RuleHooks::Instance().trackEvent) track(name, properties);
}

} // namespace

void TilesManager::Fields(engine::FieldVisitor& v) {
    v.Field("width", width);
    v.Field("height", height);
    v.Field("tileTemplate", tileTemplate);
    v.Field("answerTemplate", answerTemplate);
    v.Field("hintTemplate", hintTemplate);
    v.Field("blockTipTemplate", blockTipTemplate);
    v.Field("layoutManager", layoutManager);
    v.Field("eventBus", eventBus);
}

void TilesManager::Awake() {
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (!eventBus) eventBus = gameObject()->AddComponent<EventBus>();
    auto& bus = *eventBus;
    subscriptions_.push_back(bus.Subscribe(BoardEvent::TileSelect, this, [this](auto* go) { OnTileSelect(go); }));
    subscriptions_.push_back(
        bus.Subscribe(BoardEvent::TileSelectAndClean, this, [this](auto* go) { OnTileSelectAndClean(go); }));
    subscriptions_.push_back(bus.Subscribe(BoardEvent::TipBlockTile, this, [this](auto* go) { OnTipBlock(go); }));
    subscriptions_.push_back(bus.Subscribe(BoardEvent::Action, this, [this] { OnCleanTip(); }));
    subscriptions_.push_back(bus.Subscribe(BoardEvent::Answer, this, [this](auto* go) { OnAnswer(go); }));
    subscriptions_.push_back(bus.Subscribe(BoardEvent::TileHint, this, [this] { OnHint(); }));
    SetupTiles();
    groupManager.Init(eventBus, tiles, width, height);
}

void TilesManager::Init() {
    SetupTiles();
}

void TilesManager::SetupTiles() {
    if (tilesBuilt_) return;
    if (!tileTemplate) {
        engine::LogError("board without a cell resource");
        return;
    }
    // The cells live in the board's upper area from the start, drawn blank until a level lays them.
    auto* parent = layoutManager && layoutManager->up ? layoutManager->up->gameObject() : gameObject();
    TileActor::BuildGrid(*tileTemplate, parent, eventBus, tileDatas, tiles);
    for (auto& column : tiles)
        for (auto& cell : column)
            cell->manager = this;
    tilesBuilt_ = true;
}

void TilesManager::Update() {
    if (game) game->Step(engine::Time::Get().deltaTime);
}

void TilesManager::SetSelectedTile(TileActor* cell) {
    selectedTile_ = cell;
    if (cell) cell->data->SetDirty();
}

void TilesManager::LoadLevel(std::shared_ptr<const ConfFirst> config, const std::string& saveStr) {
    auto logic = std::make_unique<NormalGame>(config, groupManager, tileDatas, tiles);
    LoadGame(std::move(config), std::move(logic), saveStr);
}

void TilesManager::LoadChallenge(std::shared_ptr<const ConfFirst> config, const std::string& saveStr) {
    auto logic = std::make_unique<ChallengeGame>(config, groupManager, tileDatas, tiles);
    LoadGame(std::move(config), std::move(logic), saveStr);
}

void TilesManager::LoadGame(std::shared_ptr<const ConfFirst> config, std::unique_ptr<GameLogic> logic,
                            const std::string& saveStr) {
    if (!tilesBuilt_) return;
    std::string why;
    if (!config || !ConfFirst::Validate(*config, &why)) {
        engine::LogError("level record refused: " + (config ? why : std::string("none")));
        return;
    }
    // A board still standing is cleared first, so no tile of it stays behind.
    if (!answers.empty() || game) CleanAll();
    config_ = std::move(config);
    game = std::move(logic);
    Setup(saveStr);
}

void TilesManager::Setup(const std::string& saveStr) {
    if (!game) return;
    // A lock the last board never opened must not land on this one (the rule set locks its own),
    // and cells drawn before this board are drawn again.
    for (auto& column : tileDatas)
        for (auto& data : column) {
            data->block = false;
            data->SetDirty();
        }
    game->SetupTileDatas();
    AlignTiles();
    answers = game->SetupAnswers(answerTemplate);
    AlignAnswers();
    groupManager.Setup();
    if (saveStr.empty()) SetSelectedTile(groupManager.FirstTile());
    else LoadFromString(saveStr);
}

std::string TilesManager::GetSaveString() const {
    LevelSave save;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (auto* cell = tiles[x][y].Get()) cell->Save(save.tileList);
    if (config_) save.words = config_->word;
    if (auto* cell = SelectedTile()) {
        save.x = cell->indexX;
        save.y = cell->indexY;
    }
    auto& player = PlayerData::Instance();
    save.curScore = player.finishScore;
    save.curLevelMaxCombo = player.curLevelMaxCombo;
    return Serialize(save);
}

void TilesManager::LoadFromString(const std::string& content) {
    if (!game) return;
    // Only this board writes snapshots; anything far larger than a full board is not one.
    constexpr size_t kMaxSnapshot = 64 * 1024;
    std::string error;
    auto json = content.size() <= kMaxSnapshot ? ParseJson(content, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::LogError("snapshot unreadable: " + (error.empty() ? std::string("too large or not an object") : error));
        LoadFail();
        return;
    }
    LevelSave save;
    // Members read before a damaged one still count, as they would for any record.
    if (!Populate(save, *json, &error)) engine::LogError("snapshot damaged: " + error);
    auto& player = PlayerData::Instance();
    if (restoresScore) {
        // No more than the level can give: every idiom right, each on a longer combo (the combo
        // bar adds the square of the count after the base points).
        const int idioms = config_ ? static_cast<int>(std::min<size_t>(config_->idiom.size(), 100)) : 0;
        const int most = idioms * (ComboBar::kRightPoints + (idioms + 1) * (idioms + 1));
        if (save.curScore < 0 || save.curScore > most || save.curLevelMaxCombo < 0 ||
            save.curLevelMaxCombo > idioms) {
            engine::LogWarning("snapshot score " + std::to_string(save.curScore) + " or combo " +
                               std::to_string(save.curLevelMaxCombo) + " is more than the level gives; bounded");
            save.curScore = std::clamp(save.curScore, 0, most);
            save.curLevelMaxCombo = std::clamp(save.curLevelMaxCombo, 0, idioms);
        }
        player.finishScore = save.curScore;
        player.curLevelMaxCombo = save.curLevelMaxCombo;
    }
    // The judging pass below announces the restored idioms again; a combo bar already listening
    // would count them a second time, so the score is put back after it.
    const int keptScore = player.finishScore, keptCombo = player.curLevelMaxCombo;
    if (!config_ || save.words != config_->word) {
        engine::LogInfo("snapshot of another version of the level, started afresh");
        LoadFail();
        return;
    }
    int restored = 0;
    for (const auto& entry : save.tileList) {
        game::AnswerTile* found = nullptr;
        for (auto& t : answers)
            if (t && t->Isvalid() && t->data->Word() == entry.answer) found = t.Get();
        if (!found) {
            engine::LogError("wrong saves because no answer: " + entry.answer);
            LoadFail();
            continue;
        }
        if (entry.x < 0 || entry.x >= kBoardSize || entry.y < 0 || entry.y >= kBoardSize) continue;
        auto* cell = tiles[entry.x][entry.y].Get();
        if (!cell) continue;
        cell->UnBlock(0);
        cell->Fill(found, entry.isTip);
        // A cell that took nothing (given, already filled) leaves the tile in the pool.
        if (cell->answer == found) {
            found->Answer();
            ++restored;
        }
    }
    engine::LogInfo("resumed level " + std::to_string(config_->id) + " with " + std::to_string(restored) +
                    " cells from its snapshot");
    game->UpdateTiles();
    player.finishScore = keptScore;
    player.curLevelMaxCombo = keptCombo;
    TileActor* chosen = nullptr;
    if (save.x >= 0 && save.x < kBoardSize && save.y >= 0 && save.y < kBoardSize) chosen = tiles[save.x][save.y].Get();
    if (chosen && chosen->IsWaitToHandle()) SelectTile(chosen);
    else LoadFail();
}

void TilesManager::AlignTiles() {
    if (!layoutManager) return;
    auto layout = layoutManager->GetTileLayout(tileDatas, width, height);
    auto* up = layoutManager->up ? layoutManager->up->gameObject() : gameObject();
    float scale = layout.size / layoutManager->defalutSize;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            auto* cell = tiles[x][y].Get();
            if (!cell) continue;
            // Kept in place when already there, so the lock overlays stay drawn above the cells.
            if (cell->gameObject()->parent() != up) cell->gameObject()->SetParent(up, false);
            cell->transform()->SetLocalPosition(
                {layout.x + layout.size * (x + 0.5f), layout.y + layout.size * (y + 0.5f), 0});
            cell->SetOriginScale(scale);
        }
}

void TilesManager::AlignAnswers() {
    if (!layoutManager) return;
    auto layout = layoutManager->GetAnswerLayout(static_cast<int>(answers.size()));
    auto* down = layoutManager->down ? layoutManager->down->gameObject() : gameObject();
    float scale = layout.size / layoutManager->defalutSize;
    int cap = std::max(layout.lineCapacity, 1);
    for (size_t i = 0; i < answers.size(); ++i) {
        auto* tile = answers[i].Get();
        if (!tile) continue;
        int q = static_cast<int>(i) / cap, r = static_cast<int>(i) % cap;
        tile->gameObject()->SetParent(down, false);
        tile->transform()->SetLocalPosition(
            {layout.x + layout.size * (r + 0.5f), layout.y - layout.size * (q + 0.5f), 0});
        tile->originScale = scale;
        tile->eventBus = eventBus;
        tile->gameObject()->SetActive(true);
        tile->ActionShow(static_cast<float>(q) * 0.1f);
    }
}

void TilesManager::SelectTile(TileActor* cell) {
    eventBus->Fire(BoardEvent::Action);
    if (cell != SelectedTile()) eventBus->Fire(BoardEvent::SelectNewTile);
    groupManager.SelectGroup(cell);
    if (auto* old = SelectedTile()) old->data->SetDirty();
    SetSelectedTile(cell);
}

void TilesManager::OnTileSelect(engine::GameObject* go) {
    if (isPerforming) return;
    if (auto* cell = CellOf(go)) SelectTile(cell);
}

void TilesManager::OnTileSelectAndClean(engine::GameObject* go) {
    if (isPerforming || !game) return;
    auto* cell = CellOf(go);
    if (!cell) return;
    SelectTile(cell);
    CleanTile(cell);
    game->UpdateTiles();
}

void TilesManager::CleanTile(TileActor* cell) {
    if (!cell) return;
    if (cell->answer) cell->answer->Regret();
    cell->Clean();
}

void TilesManager::AnswerTile(game::AnswerTile* tile) {
    eventBus->Fire(BoardEvent::Action);
    auto* cell = SelectedTile();
    if (!cell || !tile) return;
    CleanTile(cell);
    cell->Fill(tile, false);
    // A tile that found no place stays in the pool.
    if (cell->answer == tile) tile->Answer();
}

void TilesManager::OnAnswer(engine::GameObject* go) {
    if (isPerforming || !game) return;
    AnswerTile(go ? go->GetComponent<game::AnswerTile>() : nullptr);
    game->UpdateTiles();
    auto* cell = SelectedTile();
    if (!cell || cell->data->state == TileState::Wrong) return;
    SetSelectedTile(groupManager.NextTile(cell));
}

void TilesManager::MakeHint(engine::Vector3 startPos, bool cost) {
    auto* cell = SelectedTile();
    if (isPerforming || !cell) return;
    if (cost && !PlayerData::Instance().UseTips()) return;
    eventBus->Fire(BoardEvent::TipUpdate);
    isPerforming = true;
    if (hintTemplate) {
        auto* go = engine::Instantiate(*hintTemplate, gameObject());
        go->transform()->SetPosition(startPos);
        toCleanList.emplace_back(go);
        if (auto* bubble = go->GetComponent<HintBubble>()) {
            bubble->eventBus = eventBus;
            bubble->targerPos = cell->transform()->position();
        }
        go->SetActive(true);
    }
    CleanTile(cell);
    const std::string& want = cell->data->Word();
    game::AnswerTile* found = nullptr;
    for (auto& t : answers)
        if (t && t->Isvalid() && t->data->Word() == want) {
            found = t.Get();
            break;
        }
    if (!found) {
        engine::LogInfo("cant not find answer in buttom : " + want);
        for (int x = 0; x < kBoardSize && !found; ++x)
            for (int y = 0; y < kBoardSize && !found; ++y) {
                auto* other = tiles[x][y].Get();
                const auto& held = other->AnswerWord();
                if (other->answer && held != other->data->Word() && held == want) {
                    found = other->answer.Get();
                    CleanTile(other);
                    engine::LogInfo(" find answer in up" + want);
                }
            }
    }
    if (!found) {
        engine::LogError("can not find right answer: " + want);
        return;
    }
    cell->Fill(found, true);
    if (cell->answer == found) found->Answer();
}

void TilesManager::OnHint() {
    isPerforming = false;
    auto* cell = SelectedTile();
    if (cell) cell->data->SetDirty();
    if (game) game->UpdateTiles();
    SetSelectedTile(groupManager.NextTile(cell));
}

void TilesManager::Recall() {
    if (!game) return;
    eventBus->Fire(BoardEvent::Recall);
    CleanAllWithoutHint();
    game->UpdateTiles();
}

void TilesManager::CleanAllWithoutHint() {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            auto* cell = tiles[x][y].Get();
            if (cell && cell->IsFilledByPlayer()) CleanTile(cell);
        }
}

void TilesManager::Restart() {
    if (isPerforming) return;
    Track("replay", Json{{"step", "click"}});
    engine::Handle<TilesManager> self(this);
    OkPara para(
        [self] {
            if (self) self->ConfirmRestart();
        },
        nullptr, true);
    UIManager::Show<RestartBox>(std::move(para)).Forget();
}

void TilesManager::ConfirmRestart() {
    Track("replay", Json{{"step", "confirm"}});
    eventBus->Fire(BoardEvent::Action);
    eventBus->Fire(BoardEvent::Restart);
    CleanAll();
    Setup("");
}

void TilesManager::CleanAll() {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            if (auto& data = tileDatas[x][y]) {
                data->SetNone();
                data->SetDirty();
            }
            if (auto* cell = tiles[x][y].Get()) {
                cell->ResetState();
                cell->HideBlocker();
                // A running punch would land on the old layout's scale or place.
                cell->actionRight.Kill(true);
                cell->actionWrong.Kill(true);
            }
        }
    for (auto& t : answers)
        if (t) engine::Destroy(t->gameObject());
    answers.clear();
    for (auto& go : toCleanList)
        if (go) engine::Destroy(go.Get());
    toCleanList.clear();
    isPerforming = false;
    groupManager.Clean();
    if (game) game->Clean();
    SetSelectedTile(nullptr);
}

void TilesManager::LoadFail() {
    SetSelectedTile(groupManager.FirstTile());
}

void TilesManager::OnTipBlock(engine::GameObject* cellObject) {
    if (tip) {
        OnCleanTip();
        return;
    }
    auto* cell = CellOf(cellObject);
    if (!cell || !blockTipTemplate) return;
    engine::LogInfo("show block tip");
    auto* go = engine::Instantiate(*blockTipTemplate, gameObject());
    go->transform()->SetPosition(cell->transform()->position());
    tip = go;
}

void TilesManager::OnCleanTip() {
    if (!tip) return;
    if (auto* actor = tip->GetComponent<TipActor>()) actor->Hide();
    else engine::Destroy(tip.Get());
    tip = nullptr;
}

} // namespace game
