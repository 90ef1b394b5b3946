#include "game/puzzle/TileActor.h"
#include "game/puzzle/LevelSave.h"

#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/TileBlocker.h"
#include "game/puzzle/TilesManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"

namespace game {

void TileActor::BuildGrid(const engine::PrefabAsset& cell, engine::GameObject* parent, engine::Handle<EventBus> bus,
                          DataGrid& datas, TileGrid& tiles) {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            auto data = std::make_shared<TileData>();
            datas[x][y] = data;
            auto* go = engine::Instantiate(cell, parent);
            go->SetName("Tile_" + std::to_string(x) + "_" + std::to_string(y));
            auto* actor = go->GetComponent<TileActor>();
            if (!actor) actor = go->AddComponent<TileActor>();
            actor->eventBus = bus;
            actor->data = data;
            actor->SetIndex(x, y);
            go->SetActive(true);
            tiles[x][y] = actor;
        }
}

void TileActor::Fields(engine::FieldVisitor& v) {
    v.Field("eventBus", eventBus);
    v.Field("labelObj", labelObj);
    v.Field("blockerTemplate", blockerTemplate);
    v.Field("blocker", blocker);
    v.Field("displayer", displayer);
    v.Field("colorSet", colorSet);
    v.Field("colorFill", colorFill);
    v.Field("colorWrong", colorWrong);
    v.Field("colorRight", colorRight);
    v.Field("label", label);
    v.Field("manager", manager);
    v.Field("spriteNone", spriteNone);
    v.Field("spriteSet", spriteSet);
    v.Field("spriteEmpty", spriteEmpty);
    v.Field("spriteFill", spriteFill);
    v.Field("spriteWrong", spriteWrong);
    v.Field("spriteRight", spriteRight);
    v.Field("spriteBlock", spriteBlock);
    v.Field("spriteSelect", spriteSelect);
    v.Field("spriteSelectWrong", spriteSelectWrong);
    v.Field("indexX", indexX);
    v.Field("indexY", indexY);
}

void TileActor::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        click_ = button->onClick.Subscribe(this, [this] { OnClick(); });
}

void TileActor::Start() {
    if (labelObj) label = labelObj->GetComponent<engine::Text>();
}

void TileActor::Update() {
    if (data && data->IsDirty()) {
        PerformState();
        data->Solved();
    }
}

void TileActor::SetOriginScale(float value) {
    originScale_ = value;
    transform()->localScale = {value, value, 1};
}

const std::string& TileActor::AnswerWord() const {
    static const std::string none;
    return answer && answer->data ? answer->data->Word() : none;
}

void TileActor::PerformState() {
    if (!data) return;
    if (!label && labelObj) label = labelObj->GetComponent<engine::Text>();
    auto* image = displayer ? displayer->GetComponent<engine::Image>() : nullptr;
    auto show = [&](const engine::SpritePtr& sprite) {
        if (displayer) displayer->SetActive(sprite != nullptr);
        if (image) image->SetSprite(sprite);
    };
    auto paint = [&](engine::Color c, const std::string& text) {
        if (!label) return;
        label->SetColor(c);
        label->SetText(text);
    };
    bool selected = manager && manager->SelectedTile() == this;
    switch (data->state) {
    case TileState::None:
        show(nullptr);
        paint(colorSet, "");
        break;
    case TileState::Set:
    case TileState::TipSet:
        show(spriteSet);
        paint(colorSet, data->Word());
        break;
    case TileState::Empty:
        show(selected ? spriteSelect : spriteEmpty);
        paint(colorSet, "");
        break;
    case TileState::Fill:
        show(spriteFill);
        paint(colorFill, AnswerWord());
        break;
    case TileState::Wrong:
        show(selected ? spriteSelectWrong : spriteWrong);
        paint(colorWrong, AnswerWord());
        break;
    case TileState::Right:
        show(spriteRight);
        paint(colorRight, data->Word());
        break;
    default:
        show(nullptr);
        break;
    }
    // A blank place never shows a lock, even one left over from an earlier level.
    if (data->Block() && IsIdiomPart()) {
        if (!blocker) CreateBlocker();
        else if (!blocker->activeSelf()) ShowBlockerClosed();
    }
}

void TileActor::CreateBlocker() {
    if (!blockerTemplate) return;
    auto* parent = gameObject()->parent();
    auto* go = engine::Instantiate(*blockerTemplate, parent);
    blocker = go;
    ShowBlockerClosed();
}

// Over the cell where it stands now (a reused cell may have moved since the last level).
void TileActor::ShowBlockerClosed() {
    auto* t = blocker->transform();
    t->SetPosition(transform()->position());
    t->localRotationZ = 0;
    t->localScale = transform()->localScale;
    blocker->SetAsLastSibling();
    if (auto* b = blocker->GetComponent<TileBlocker>()) b->ResetClosed();
    blocker->SetActive(true);
}

void TileActor::HideBlocker() {
    if (blocker) blocker->SetActive(false);
}

void TileActor::OnClick() {
    if (!data || !eventBus) return;
    const BusEvent<engine::GameObject*>* event = nullptr;
    if (data->Block()) event = &BoardEvent::TipBlockTile;
    else if (data->state == TileState::Empty) event = &BoardEvent::TileSelect;
    else if (data->state == TileState::Fill || data->state == TileState::Wrong)
        event = &BoardEvent::TileSelectAndClean;
    if (!event) return;
    SoundEffectManager::Instance().PlaySoundEffect("choose", 1, false).Forget();
    eventBus->Fire(*event, gameObject());
}

void TileActor::Fill(AnswerTile* tile, bool isForce) {
    if (!IsWaitToHandle()) return;
    answer = tile;
    data->state = isForce ? TileState::TipSet : TileState::Fill;
}

void TileActor::Clean() {
    auto s = State();
    if (s != TileState::TipSet && s != TileState::Fill && s != TileState::Wrong) return;
    data->state = TileState::Empty;
    answer = nullptr;
}

bool TileActor::IsIdiomPart() const {
    auto s = State();
    return s != TileState::None && s != TileState::Invalid;
}

bool TileActor::IsFilled() const {
    auto s = State();
    return s == TileState::Set || s == TileState::TipSet || s == TileState::Fill || s == TileState::Wrong ||
        s == TileState::Right;
}

bool TileActor::IsFilledByPlayer() const {
    auto s = State();
    return s == TileState::Fill || s == TileState::Wrong;
}

bool TileActor::IsWaitToHandle() const {
    auto s = State();
    return data && !data->Block() && (s == TileState::Empty || s == TileState::Wrong);
}

bool TileActor::IsSeemsRight() const {
    auto s = State();
    return s == TileState::Set || s == TileState::TipSet || s == TileState::Right;
}

bool TileActor::IsOk() const {
    if (IsSeemsRight()) return true;
    return IsFilledByPlayer() && answer && answer->data && answer->data->Word() == data->Word();
}

void TileActor::UnBlock(float delay) {
    if (!data || !data->Block()) return;
    data->SetBlockValue(false);
    // A cell unlocked before its first redraw (a restored board) has no overlay yet.
    if (!blocker) CreateBlocker();
    // Aimed at this cell, so the call goes with it.
    engine::Tweens::DelayedCall(kUnblockLag, [this, delay] {
        if (!blocker) return;
        if (auto* b = blocker->GetComponent<TileBlocker>()) b->UnBlocking(delay);
    })
        .SetUpdate(true)
        .SetTarget(this);
}

void TileActor::Save(std::vector<TileSave>& list) const {
    if (!data || data->Block() || !answer) return;
    auto s = State();
    if (s != TileState::TipSet && s != TileState::Fill && s != TileState::Wrong && s != TileState::Right) return;
    const auto& word = AnswerWord();
    engine::LogInfo("save tile: " + word);
    list.emplace_back(indexX, indexY, word, s == TileState::TipSet);
}

void TileActor::MarkState(TileState m) {
    if (static_cast<int>(m) > static_cast<int>(mark)) mark = m;
}

void TileActor::MarkRight() {
    auto s = State();
    if (s == TileState::Set || s == TileState::TipSet || s == TileState::Fill || s == TileState::Wrong)
        MarkState(TileState::Right);
}

void TileActor::MarkWrong() {
    if (IsFilledByPlayer()) MarkState(TileState::Wrong);
}

void TileActor::MarkNormal() {
    if (IsFilledByPlayer()) MarkState(TileState::Fill);
}

void TileActor::ApplyMark() {
    if (mark == TileState::Invalid) return;
    if (data) data->state = mark;
    mark = TileState::Invalid;
}

void TileActor::ResetState() {
    answer = nullptr;
}

void TileActor::RightAct(float delay) {
    if (actionRight.IsActive()) {
        actionRight.Restart();
        return;
    }
    actionRight = engine::Tweens::PunchScale(transform(), {0.3f, 0.3f, 1}, 0.34f, 1, 0)
                      .SetDelay(delay)
                      .OnComplete([self = engine::Handle<TileActor>(this)] {
                          if (self) self->actionRight = {};
                      });
}

void TileActor::WrongAct() {
    if (actionWrong.IsActive()) {
        actionWrong.Restart();
        return;
    }
    actionWrong = engine::Tweens::PunchPosition(transform(), {6, 0, 0}, 0.2f, 30, 0.7f)
                      .OnComplete([self = engine::Handle<TileActor>(this)] {
                          if (self) self->actionWrong = {};
                      });
    if (answer && answer->data && answer->data->Word() != data->Word())
        GameGlobal::Instance().EventManager().OnWrongTile.Invoke(this);
}

} // namespace game
