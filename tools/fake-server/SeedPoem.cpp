// The poem festival on the developers' server: an event running for a week, a bank of five
// well-known quatrains and a festival ranking with the seeded player in it.

#include "tools/fake-server/Seed.h"

#include "tests/support/FakeGameServer.h"

namespace fakeserver {

namespace {

constexpr int kSelfUid = 7;

} // namespace

void SeedPoem(testsupport::FakeGameServer& server) {
    server.SetEConf({{"poemGame", {{"gameID", 1}, {"timeLeft", 7 * 24 * 3600}, {"des", ""}, {"title", "诗词大会"}}}});
    // 李白《静夜思》, 孟浩然《春晓》, 王之涣《登鹳雀楼》, 王维《相思》, 柳宗元《江雪》.
    server.SetPoemBank({"床前明月光,疑是地上霜,举头望明月,低头思故乡", "春眠不觉晓,处处闻啼鸟,夜来风雨声,花落知多少",
                        "白日依山尽,黄河入海流,欲穷千里目,更上一层楼", "红豆生南国,春来发几枝,愿君多采撷,此物最相思",
                        "千山鸟飞绝,万径人踪灭,孤舟蓑笠翁,独钓寒江雪"});
    server.SetPoemCooldown(60000);
    server.SetPoemGameLeft(5);
    auto user = server.User();
    user["poemGameLeft"] = 5;
    server.SetUser(user);
    auto ranks = server.MakeRanks(24, 5, kSelfUid);
    ranks[4]["name"] = user["name"];
    server.SetRanks("game/rank/poem", ranks);
}

} // namespace fakeserver
