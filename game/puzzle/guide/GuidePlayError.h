#pragma once
// The guide of the first wrong idiom: once the wrong cell has shaken, a hand and a bubble point
// at it; the next press anywhere, or the idiom put right, closes it. Shown once per player.

#include "game/puzzle/guide/GuideBase.h"
#include "game/puzzle/guide/NewPressDetector.h"

#include "engine/Handle.h"
#include "engine/Task.h"

#include <string_view>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

class InGame;
class TileActor;
class TipBubble;

class GuidePlayError : public GuideBase {
public:
    static constexpr std::string_view UIPATH = "Guide/PlayError";
    using Argument = void;
    static constexpr float kEdge = 10;   // the bubble keeps this far inside the screen's sides

    engine::Handle<TileActor> tile;      // the wrong cell, handed over by the trigger
    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<engine::RectTransform> hand;
    engine::Handle<TipBubble> tip;
    engine::Handle<InGame> root;
    bool canTouch = false;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

protected:
    std::string_view GuideName() const override { return "GuidePlayError"; }

private:
    engine::Task<void> Run();
    void Close();

    NewPressDetector press_;
};

} // namespace game
