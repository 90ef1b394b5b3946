#include "game/poem/PoemTileItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/poem/PoemController.h"
#include "game/poem/PoemData.h"

#include <optional>
#include <string>

namespace game {

using poem::TileState;

void PoemTileItem::Fields(engine::FieldVisitor& v) {
    v.Field("spriteSet", spriteSet);
    v.Field("spriteEmpty", spriteEmpty);
    v.Field("spriteFill", spriteFill);
    v.Field("spriteWrong", spriteWrong);
    v.Field("spriteRight", spriteRight);
    v.Field("spriteSelect", spriteSelect);
    v.Field("spriteSelectWrong", spriteSelectWrong);
    v.Field("colorNormal", colorNormal);
    v.Field("colorWrong", colorWrong);
    v.Field("colorRight", colorRight);
    v.Field("canvasGroup", canvasGroup);
    v.Field("imgBg", imgBg);
    v.Field("labelTile", labelTile);
    v.Field("button", button);
}

void PoemTileItem::Awake() {
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnPoemTileAnswerChange.Subscribe(this, [this](PoemTileData* cell) {
        if (cell && cell == tileData_.get()) RefreshState();
    }));
    subscriptions_.push_back(events.OnPoemCurSelectedChange.Subscribe(this, [this](engine::Vector2Int before) {
        const auto* level = PoemData::Instance().levelData.get();
        if (tileData_ && level && (tileData_->pos == before || tileData_->pos == level->curSelected())) RefreshState();
    }));
    subscriptions_.push_back(events.OnPoemSentenceStateChange.Subscribe(this, [this](PoemSentenceData* line) {
        if (line && tileData_ && tileData_->pos.x == line->x) RefreshState();
    }));
    if (button) subscriptions_.push_back(button->onClick.Subscribe(this, [this] { OnTileItemClick(); }));
}

void PoemTileItem::SetTileData(std::shared_ptr<PoemTileData> cell) {
    tileData_ = std::move(cell);
    RefreshState();
}

void PoemTileItem::RefreshState() {
    const auto* level = PoemData::Instance().levelData.get();
    if (!tileData_ || !level) return;
    state_ = level->StateOf(*tileData_);
    const engine::SpritePtr* sprite = &spriteFill;
    engine::Color colour = colorNormal;
    std::optional<std::string> shown;
    switch (state_) {
    case TileState::Right:
        sprite = &spriteRight, colour = colorRight;
        break;
    case TileState::Set:
    case TileState::TipSet:
        sprite = &spriteSet, shown = tileData_->tile;
        break;
    case TileState::Wrong:
        sprite = &spriteWrong, colour = colorWrong;
        break;
    case TileState::WrongSelected:
        sprite = &spriteSelectWrong, colour = colorWrong;
        break;
    case TileState::EmptySelected:
        sprite = &spriteSelect, shown = "";
        break;
    case TileState::Empty:
        sprite = &spriteEmpty, shown = "";
        break;
    case TileState::Fill:
        shown = tileData_->answerData() ? tileData_->answerData()->tile : "";
        break;
    }
    if (imgBg && *sprite) imgBg->SetSprite(*sprite);
    if (labelTile) {
        if (shown) labelTile->SetText(*shown);
        labelTile->SetColor(colour);
    }
}

void PoemTileItem::OnTileItemClick() {
    if (!tileData_) return;
    if (state_ != TileState::Empty && state_ != TileState::Fill && state_ != TileState::Wrong &&
        state_ != TileState::WrongSelected)
        return;
    auto& controller = PoemController::instance();
    if (tileData_->answerData()) controller.UnSetAnswer(*tileData_);
    controller.SelectTile(*tileData_);
}

} // namespace game
