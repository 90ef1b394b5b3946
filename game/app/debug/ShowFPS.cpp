#include "game/app/debug/ShowFPS.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <cstdio>

namespace game {

void ShowFPS::Fields(engine::FieldVisitor& v) {
    v.Field("updateInterval", updateInterval);
}

void ShowFPS::Start() {
    engine::Destroy(this);
    lastInterval = engine::Time::realtimeSinceStartup();
    frames = 0;
}

void ShowFPS::Update() {
    CountFrame(engine::Time::realtimeSinceStartup());
}

void ShowFPS::CountFrame(double now) {
    ++frames;
    const double elapsed = now - lastInterval;
    if (elapsed <= updateInterval) return;
    currFPS = static_cast<float>(frames / elapsed);
    frames = 0;
    lastInterval = now;
}

std::string ShowFPS::Label() const {
    const auto& screen = engine::Screen::Get();
    char buf[128];
    std::snprintf(buf, sizeof buf, "FPS: %.2f,screen:%d,%d,safe:%g,%g,%g,%g", currFPS, screen.width, screen.height,
                  screen.safeArea.x, screen.safeArea.y, screen.safeArea.width, screen.safeArea.height);
    return buf;
}

} // namespace game
