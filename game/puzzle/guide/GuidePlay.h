#pragma once
// The guide of the first level: everything but the idiom 万马奔腾 dims, a hand points at the pool
// tile 腾, and only that tile can be tapped; then a bubble asks the player to fill every idiom.
// The toolbar and the home button stay hidden until the level is won.

#include "game/puzzle/guide/GuideBase.h"

#include "engine/Handle.h"
#include "engine/Task.h"

#include <string_view>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

class AnswerTile;
class GuideMask;
class InGame;
class TileActor;
class TipBubble;
class Toolbar;

class GuidePlay : public GuideBase {
public:
    static constexpr std::string_view UIPATH = "Guide/Play";
    using Argument = void;
    static constexpr std::string_view kAnswer = "腾";
    static constexpr std::string_view kClosingText = "试着填充全部成语吧";
    static constexpr float kHandSide = 135; // how far beside the tile the hand points from

    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<GuideMask> mask;
    engine::Handle<engine::RectTransform> hand;
    engine::Handle<TipBubble> tip;
    engine::Handle<InGame> root;
    engine::Handle<Toolbar> toolBar;
    engine::Handle<engine::GameObject> btnHome;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    // 1 while pointing at the tile, 2 once the player is left to fill the rest.
    int step() const { return step_; }

protected:
    std::string_view GuideName() const override { return "GuidePlay"; }
    void CleanUp() override;

private:
    engine::Task<void> Run();
    void StepTwo();
    bool RootAlive() const;

    int step_ = 0;
    bool hidBars_ = false;
};

} // namespace game
