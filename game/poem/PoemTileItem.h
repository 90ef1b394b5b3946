#pragma once
// One cell on the board: draws its state (given, empty, the cursor, filled, wrong, right) and
// redraws itself on the poem events; a tap takes a placed answer back and moves the cursor there.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/render/Texture.h"
#include "game/poem/PoemTileState.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace game {

class PoemTileData;

class PoemTileItem : public engine::Component {
public:
    engine::SpritePtr spriteSet, spriteEmpty, spriteFill, spriteWrong, spriteRight, spriteSelect, spriteSelectWrong;
    engine::Color colorNormal{0.17f, 0.15f, 0.13f, 1}, colorWrong{0.78f, 0.22f, 0.18f, 1}, colorRight{0.2f, 0.45f, 0.3f, 1};
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Image> imgBg;
    engine::Handle<engine::Text> labelTile;
    engine::Handle<engine::Button> button;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void SetTileData(std::shared_ptr<PoemTileData> cell);
    const std::shared_ptr<PoemTileData>& tileData() const { return tileData_; }
    poem::TileState state() const { return state_; }
    void RefreshState();
    void OnTileItemClick();

private:
    std::shared_ptr<PoemTileData> tileData_;
    poem::TileState state_ = poem::TileState::Set;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
