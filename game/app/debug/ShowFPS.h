#pragma once
// A frame-rate counter for device checks. It removes itself when it starts, so placing it in a
// scene shows nothing; the count and its text stay for a build that keeps it.

#include "engine/Component.h"

#include <string>

namespace game {

class ShowFPS : public engine::Component {
public:
    float updateInterval = 0.5f;
    double lastInterval = 0;
    int frames = 0;
    float currFPS = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Counts one frame at real time `now` (seconds); a new rate once the interval has passed.
    void CountFrame(double now);
    // "FPS: 59.94,screen:640,1136,safe:0,0,640,1136".
    std::string Label() const;
};

} // namespace game
