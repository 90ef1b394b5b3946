#pragma once
// Opens the leaderboards over a list of our own, so the launcher can screenshot them with no
// server: "--window Sample --window Home/Showcase/Rank". `board` is "home" (tabs "combo",
// "world") or "challenge" (tabs "daily", "flower"). `live` asks the game server instead
// (IC_SERVER_URL, say the developers' fake-server): the heartbeat and login first, then the board
// fetches its lists and avatars as a player's would; "solvers" opens the own-level list so.

#include "engine/Component.h"
#include "engine/Task.h"

#include <string>

namespace game {

class RankShowcase : public engine::Component {
public:
    std::string board = "home";
    std::string tab = "combo";
    bool live = false;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("board", board);
        v.Field("tab", tab);
        v.Field("live", live);
    }
    void Start() override;

private:
    engine::Task<void> Play();
    engine::Task<void> PlayLive();
};

} // namespace game
