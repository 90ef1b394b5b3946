#pragma once
// A particle effect inside the canvas UI: one or more particle systems under one object, drawn
// in the canvas's sorting, scaled for narrow screens, played for a number of cycles timed by a
// game timer, and stopped, cleared or destroyed on request. The particle manager plays and
// clears effects by id through it (registered as "UIParticle"). The timer clock named after the
// effect ends a play.

#include "game/core/ParticleManager.h"

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class ParticleSystem;
class ParticleSystemRenderer;
} // namespace engine

namespace game {

enum class ParticlePositionType { InFrontOfTarget = 0, BehindTarget = 1 };

struct ParticleScaleData {
    engine::Handle<engine::RectTransform> transform;
    engine::Vector3 initScale{1, 1, 1};
};

class UIParticle : public UIParticleBase {
public:
    static constexpr float kNarrowAspect = 0.5625f; // 9:16
    static constexpr int kCanvasSortingOrder = 5;
    static constexpr int kTargetSortingOffset = 2;

    float stageScaleFactor = 1;
    float mScaleFactor = 1;
    int mSortingOrder = 0;
    std::string mSortingLayerName;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Handle<engine::ParticleSystemRenderer>> renders;
    std::vector<ParticleScaleData> particleScaleDatas;
    bool isInited = false;
    bool isDebug = false;
    bool AutoPlay = false;
    int PlayingState = -1; // -1 undecided, 0 stopped, 1 playing
    int LoopCount = 0;
    std::function<void()> PlayCallback;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play(int loopCount, std::function<void()> onComplete) override;
    void Stop() override;
    void Clear() override;
    float Duration() const;

    float ScaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float value);
    const std::string& SortingLayerName() const { return mSortingLayerName; }
    void SetSortingLayerName(std::string value);
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int value);
    engine::RectTransform* ParticleTarget() const { return mParticleTarget.Get(); }
    void SetParticleTarget(engine::RectTransform* target) { SetTarget(target, mParticlePosition, false); }
    ParticlePositionType ParticlePosition() const { return mParticlePosition; }
    void SetParticlePosition(ParticlePositionType p) { SetTarget(mParticleTarget.Get(), p, false); }
    engine::Canvas* ParticleTargetCanvas();

private:
    void ApplySorting();
    void ApplyStageScale();
    void AutomaticPlay();
    void EndOfPlay();
    void SetTarget(engine::RectTransform* target, ParticlePositionType side, bool force);
    void Trace(const char* step) const;

    engine::Handle<engine::Canvas> mParticleTargetCanvas;
    engine::Handle<engine::RectTransform> mParticleTarget;
    ParticlePositionType mParticlePosition = ParticlePositionType::InFrontOfTarget;
    uint64_t play_ = 0;     // bumped by every play and stop, so a stale end does nothing
    bool ownsClock_ = false;
};

} // namespace game
