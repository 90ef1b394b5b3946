#pragma once
// The level's countdown and its bar: counts the wall-clock time spent in the level while running,
// raises OnPoemTimeOut once the limit is used up, and shows the time left as a bar (yellow, then
// orange, then red with a beating frame) with the whole seconds left. Stopping and starting again
// is a pause: a start takes a fresh clock reading. A clock set back counts nothing.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/render/Texture.h"

#include <cstdint>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class PoemGroupTime : public engine::Component {
public:
    engine::SpritePtr spriteTimeYellow, spriteTimeOrange, spriteTimeRed;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> groupCoolDown, groupRedFrame;
    engine::Handle<engine::Image> imgTime;
    engine::Handle<engine::Text> labelCd;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void StartCD();
    void StopCD() { isRunning_ = false; }
    void PauseCD() { isRunning_ = false; }
    void ResetCD();
    bool isRunning() const { return isRunning_; }
    double curTotalTime() const { return curTotalTime_; }
    // Milliseconds left of the limit, never below 0.
    double leftTime() const;
    // The bar's fill for this much left of that limit: 0 when there is no limit.
    static float Fill(double leftMs, int64_t cooldownMs);
    // The bar's picture for a fill: 0 yellow, 1 orange, 2 red.
    static int Shade(float fill);

    void Init();
    void Appear();
    void Disappear();
    void RefreshUI();

private:
    void RefreshTime(double left, float fill);
    void RefreshRedFrame(float fill);
    engine::Task<void> PlayRedFrameAni();

    int64_t lastUpdateTime_ = 0;
    double curTotalTime_ = 0;
    bool isRunning_ = false;
    bool frameBeating_ = false;
};

} // namespace game
