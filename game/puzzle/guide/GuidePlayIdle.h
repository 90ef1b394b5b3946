#pragma once
// The idle guide, from level 2 on: after 10 s without any new press, a bubble over the hint
// button tells the player about hints; the next press closes it. Shown once per player; it goes
// away with the puzzle window.

#include "game/puzzle/guide/GuideBase.h"
#include "game/puzzle/guide/NewPressDetector.h"

#include "engine/Handle.h"
#include "engine/Task.h"

#include <string_view>

namespace engine {
class CanvasGroup;
} // namespace engine

namespace game {

class InGame;
class TipBubble;

class GuidePlayIdle : public GuideBase {
public:
    static constexpr std::string_view UIPATH = "Guide/PlayIdle";
    using Argument = void;
    static constexpr float kIdleSeconds = 10;

    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<TipBubble> tip;
    engine::Handle<InGame> root;
    bool shown = false;
    bool canTouch = true;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

protected:
    std::string_view GuideName() const override { return "GuidePlayIdle"; }

private:
    engine::Task<void> Run();
    void DelayShow();
    void OnPress();

    NewPressDetector press_;
    bool watching_ = false;
};

} // namespace game
