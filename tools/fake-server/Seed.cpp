#include "tools/fake-server/Seed.h"

#include "engine/assets/ImageCodec.h"
#include "tests/support/FakeGameServer.h"

#include <cmath>
#include <string>

namespace fakeserver {

namespace {

constexpr int kRanked = 60;
constexpr int kSelfRank = 12;
constexpr int kSelfUid = 7;

// A round avatar: a tinted face on rice paper inside an ink ring, its tint from the row.
std::string Avatar(int row) {
    constexpr int size = 96;
    engine::Texture picture(size, size);
    auto& px = picture.mutablePixels();
    const uint8_t tints[][3] = {{196, 62, 46}, {201, 160, 72}, {70, 110, 96}, {92, 84, 140}, {150, 96, 60}};
    const auto* tint = tints[row % 5];
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c);
            double face = std::hypot(x - c, (y - c * 0.8) * 1.1);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            if (d > c) continue; // clear outside the circle
            const uint8_t paper[3] = {244, 236, 218};
            const uint8_t ink[3] = {40, 34, 30};
            const uint8_t* colour = paper;
            if (d > c - 4) colour = ink;
            else if (face < c * 0.38 || (y > c * 1.15 && d < c - 4)) colour = tint;
            p[0] = colour[0], p[1] = colour[1], p[2] = colour[2], p[3] = 255;
        }
    }
    return engine::EncodePng(picture).value_or("");
}

} // namespace

std::filesystem::path FindInTree(const std::filesystem::path& relative) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path at = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
        fs::path candidate = at / relative;
        std::error_code missing; // a folder without it is no failure: look further up
        if (fs::exists(candidate, missing)) return candidate;
        if (at == at.root_path()) break;
    }
    return {};
}

void SeedPlayers(testsupport::FakeGameServer& server) {
    auto user = server.User();
    user["uid"] = kSelfUid;
    user["level"] = 36;
    server.SetUser(user);
    auto ranks = server.MakeRanks(kRanked, kSelfRank, kSelfUid);
    ranks[kSelfRank - 1]["name"] = user["name"];
    server.SetRanks("game/rank/world", ranks);
    server.SetRanks("game/rank/daily_combo", server.MakeRanks(kRanked, 0, 0));
    for (int i = 1; i <= kRanked; ++i)
        server.SetFile("avatar/" + std::to_string(i) + ".png", Avatar(i));
}

} // namespace fakeserver
