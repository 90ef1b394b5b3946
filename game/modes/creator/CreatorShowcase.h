#pragma once
// Opens the level creator staged for a screenshot with no server: "--window Challenge/Showcase/Creator"
// (three idioms placed, the candidates for the fourth) or ".../Preview" (a level of five idioms as the
// player's uploaded one, with `answers` players who answered it) or ".../Server" (the player's level
// `qid` as the game server stores it: the stand-alone fake server seeds "q-seed").

#include "engine/Component.h"
#include "engine/Task.h"

#include <cstdint>
#include <string>

namespace game {

class CreatorShowcase : public engine::Component {
public:
    std::string mode = "build"; // or "preview", "server"
    int picks = 3;
    int answers = 0;
    std::string qid = "q-seed";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    // A level of five idioms made by the builder from seeded picks over the idiom table.
    static std::string SampleLevelText(uint32_t seed);

private:
    engine::Task<void> Play();
    // The level text the server holds for `qid`; empty when it has none.
    engine::Task<std::string> FetchLevel();
};

} // namespace game
