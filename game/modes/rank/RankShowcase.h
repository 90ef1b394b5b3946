#pragma once
// Opens the leaderboards over a list of our own, so the launcher can screenshot them with no
// server: "--window Sample --window Home/Showcase/Rank". `board` is "home" (tabs "combo",
// "world") or "challenge" (tabs "daily", "flower").

#include "engine/Component.h"
#include "engine/Task.h"

#include <string>

namespace game {

class RankShowcase : public engine::Component {
public:
    std::string board = "home";
    std::string tab = "combo";
    void Fields(engine::FieldVisitor& v) override {
        v.Field("board", board);
        v.Field("tab", tab);
    }
    void Start() override;

private:
    engine::Task<void> Play();
};

} // namespace game
