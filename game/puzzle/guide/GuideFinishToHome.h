#pragma once
// The guide of the level-complete screen after level 1: only the home button and the idiom list
// take touches, and a hand points at the home button until it is tapped.

#include "game/puzzle/guide/GuideBase.h"

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Task.h"

#include <string_view>
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

class FinishLayer;

class GuideFinishToHome : public GuideBase {
public:
    static constexpr std::string_view UIPATH = "Guide/FinishToHome";
    using Argument = void;
    // Our level-complete screen has its buttons at the bottom edge: the hand points down at the
    // home button from just above it.
    static constexpr engine::Vector3 kHandOffset{0, 115, 0};

    engine::Handle<engine::RectTransform> hand;
    engine::Handle<FinishLayer> root;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    std::string_view GuideName() const override { return "GuideFinishToHome"; }
    void CleanUp() override;

private:
    engine::Task<void> Run();
    bool RootAlive() const;

    // The groups that let the home button and the idiom list take touches again.
    std::vector<engine::Handle<engine::CanvasGroup>> added_;
    bool blocked_ = false;
    bool tapped_ = false;
};

} // namespace game
