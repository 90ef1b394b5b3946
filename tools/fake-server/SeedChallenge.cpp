#include "tools/fake-server/Seed.h"

#include "tests/support/FakeGameServer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fakeserver {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The bigger levels make a day's board: six idioms or more, in the table's order.
std::vector<Json> BoardsFrom(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json table = Json::parse(text.str(), nullptr, false);
    std::vector<Json> boards;
    if (!table.is_object()) return boards;
    for (const auto& [id, record] : table.items()) {
        if (!record.is_string()) continue;
        Json level = Json::parse(record.get<std::string>(), nullptr, false);
        if (level.is_object() && level.value("idiom", Json::array()).size() >= 6) boards.push_back(level);
    }
    return boards;
}

} // namespace

void SeedChallenge(testsupport::FakeGameServer& server) {
    const fs::path file = FindInTree("Assets/Res/Configs/first.json");
    std::vector<Json> boards = file.empty() ? std::vector<Json>{} : BoardsFrom(file);
    if (boards.empty()) std::fprintf(stderr, "fake-server: no levels found for the daily challenge\n");
    else std::fprintf(stderr, "fake-server: %zu challenge boards from %s\n", boards.size(), file.c_str());
    server.SetChallengeBoards(std::move(boards));
    // The chips the challenge hands out, one a finished day, in the stories' order.
    server.SetChipInfo(Json{{"nextChip", 101}, {"remainingChip", 0}, {"rewardIdiom", Json::array()},
                            {"got", Json::object()}});
    server.SetNextChips({102, 103, 104, 111, 112, 113, 114});
    // For looking at the locked entry: "off" switches the mode off, "S-E" sets its open hours.
    if (const char* hours = std::getenv("IC_FAKE_CHALLENGE_HOURS")) {
        int start = 0, end = 0;
        if (std::string(hours) == "off") server.MergeEConf(Json{{"challOpen", false}});
        else if (std::sscanf(hours, "%d-%d", &start, &end) == 2)
            server.MergeEConf(Json{{"challOpen", true}, {"challStart", start}, {"challEnd", end}});
    }
}

} // namespace fakeserver
