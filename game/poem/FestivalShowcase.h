#pragma once
// Stages the festival with no server, so the launcher can screenshot it: the start view
// ("start"), a level mid-play ("level"), the time-out dialog ("timeout") and a run's result
// ("result"): "--window Festival/Showcase/Level". The bank is five well-known quatrains. "online"
// opens it against the server IC_SERVER_URL names, for a run played by hand.

#include "engine/Component.h"
#include "engine/Task.h"

#include <string>

namespace game {

class FestivalShowcase : public engine::Component {
public:
    std::string stage = "start";
    void Fields(engine::FieldVisitor& v) override { v.Field("stage", stage); }
    void Start() override;

private:
    engine::Task<void> Play();
};

} // namespace game
