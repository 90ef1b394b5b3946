#pragma once
// One board cell's view and rules: drawing by state, taps, fill and clear, the judging marks, the
// right and wrong animations and unlocking.

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/TileData.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/render/Texture.h"
#include "engine/Subscription.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class AnswerTile;
class EventBus;
class TilesManager;
struct TileSave;

class TileActor : public engine::Component {
public:
    static constexpr float kUnblockLag = 0.01f; // seconds between the unlock and its opening look

    // The 81 cells of a board from the cell resource, under `parent`, each on a blank record of
    // its own: the puzzle's board and the level creator lay the same grid.
    static void BuildGrid(const engine::PrefabAsset& cell, engine::GameObject* parent, engine::Handle<EventBus> bus,
                          DataGrid& datas, TileGrid& tiles);

    engine::Handle<EventBus> eventBus;
    engine::Handle<engine::GameObject> labelObj;
    engine::PrefabPtr blockerTemplate;
    engine::Handle<engine::GameObject> blocker;
    engine::Handle<engine::GameObject> displayer;
    engine::Color colorSet{0.17f, 0.15f, 0.13f, 1};
    engine::Color colorFill{0.17f, 0.15f, 0.13f, 1};
    engine::Color colorWrong{0.78f, 0.22f, 0.18f, 1};
    engine::Color colorRight{0.17f, 0.15f, 0.13f, 1};
    engine::Handle<engine::Text> label;
    engine::Handle<TilesManager> manager;
    engine::SpritePtr spriteNone, spriteSet, spriteEmpty, spriteFill, spriteWrong, spriteRight, spriteBlock,
        spriteSelect, spriteSelectWrong;
    std::shared_ptr<TileData> data;
    int indexX = 0;
    int indexY = 0;
    engine::Tween actionRight;
    engine::Tween actionWrong;
    engine::Handle<AnswerTile> answer;
    TileState mark = TileState::Invalid;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    float OriginScale() const { return originScale_; }
    void SetOriginScale(float value);
    void SetIndex(int x, int y) {
        indexX = x;
        indexY = y;
    }

    void PerformState();
    void OnClick();
    void Fill(AnswerTile* tile, bool isForce);
    void Clean();

    bool IsIdiomPart() const;
    bool IsFilled() const;
    bool IsFilledByPlayer() const;
    bool IsWaitToHandle() const;
    bool IsFillRight() const { return State() == TileState::Right; }
    bool IsFillWrong() const { return State() == TileState::Wrong; }
    bool IsSeemsRight() const;
    bool IsOk() const;

    void UnBlock(float delay);
    // Adds this cell to a snapshot when it holds a pool tile (a hint or the player's).
    void Save(std::vector<TileSave>& list) const;
    void MarkState(TileState m);
    void MarkRight();
    void MarkWrong();
    void MarkNormal();
    void ApplyMark();
    void ResetState();
    void RightAct(float delay);
    void WrongAct();

    // The board clear: the overlay goes away until the cell is locked again.
    void HideBlocker();
    // The character the cell shows from the pool, "" when it holds no tile.
    const std::string& AnswerWord() const;

private:
    TileState State() const { return data ? data->state : TileState::None; }
    void ShowBlockerClosed();
    void CreateBlocker();

    float originScale_ = 1;
    engine::Subscription click_;
};

} // namespace game
