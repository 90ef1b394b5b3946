#pragma once
// The guide of the level-complete screen after level 2: a bubble over the idiom list invites the
// player to open an idiom, until an idiom's detail opens or the screen goes.

#include "game/puzzle/guide/GuideBase.h"

#include "engine/Handle.h"
#include "engine/Task.h"

#include <string_view>

namespace engine {
class CanvasGroup;
} // namespace engine

namespace game {

class FinishLayer;
class TipBubble;

class GuideIdiomDetail : public GuideBase {
public:
    static constexpr std::string_view UIPATH = "Guide/IdiomDetail";
    using Argument = void;
    // The bubble over the list's left column, and the room between its box and the list's top.
    static constexpr float kTipOffsetX = -95;
    static constexpr float kTipGap = 4;

    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<TipBubble> tip;
    engine::Handle<FinishLayer> root;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    std::string_view GuideName() const override { return "GuideIdiomDetail"; }

private:
    engine::Task<void> Run();
    bool RootAlive() const;
};

} // namespace game
