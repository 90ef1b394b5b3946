#pragma once
// The festival's cloud background: two panels of clouds, one in view, scrolled past each other
// between levels so the figure seems to climb (down) or sink back (up).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace engine {
class RectTransform;
}

namespace game {

class FestivalBGView : public engine::Component {
public:
    static constexpr float kTravel = 1094;

    engine::Handle<engine::RectTransform> cloudView1, cloudView2;

    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> ScrollBg(bool down);
    engine::RectTransform* currentCloud() const { return second_ ? cloudView2.Get() : cloudView1.Get(); }

private:
    bool second_ = false;
};

} // namespace game
