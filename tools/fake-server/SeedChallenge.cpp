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

// The packaged levels of the tree the server was built in: the nearest folder above the
// program that holds them.
fs::path FindLevels() {
    std::error_code error;
    fs::path at = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
        fs::path candidate = at / "Assets" / "Res" / "Configs" / "first.json";
        std::error_code missing; // a folder without the levels is no failure: look further up
        if (fs::is_regular_file(candidate, missing)) return candidate;
        if (at == at.root_path()) break;
    }
    return {};
}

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
    const fs::path file = FindLevels();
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
        if (std::string(hours) == "off") server.SetEConf(Json{{"challOpen", false}});
        else if (std::sscanf(hours, "%d-%d", &start, &end) == 2)
            server.SetEConf(Json{{"challOpen", true}, {"challStart", start}, {"challEnd", end}});
    }
}

} // namespace fakeserver
