#pragma once
// Effects that animate an object while it is shown: they play when it is enabled and stop when
// it is disabled. Stopping kills the object's tweens and sets its scale back to (1, 1, 1).

#include "engine/Component.h"

namespace game {

class BaseEffect : public engine::Component {
public:
    bool AutoPlay = true;
    bool AutoStop = true;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Play() {}
    virtual void Stop();
};

} // namespace game
