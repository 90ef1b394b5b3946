#include "game/poem/FestivalShowcase.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <functional>
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/poem/FestivalLayer.h"
#include "game/poem/PoemAutoGenerator.h"
#include "game/poem/PoemController.h"
#include "game/poem/PoemData.h"

namespace game {

namespace {

engine::Task<void> WaitFor(std::function<bool()> done) {
    auto wait = engine::WaitUntil(std::move(done), 33);
    co_await wait;
}

// Places the right characters on the question line's first `count` blanks.
void Answer(int count) {
    auto* level = PoemData::Instance().levelData.get();
    if (!level || !level->question()) return;
    for (const auto& cell : level->question()->listTile) {
        if (count == 0) return;
        if (cell->isSet || cell->answerData()) continue;
        for (const auto& answer : level->listAnswers) {
            if (answer->tile != cell->tile || answer->tileData()) continue;
            level->SelectTile(*cell);
            level->SetAnswer(*answer);
            --count;
            break;
        }
    }
}

} // namespace

void FestivalShowcase::Start() {
    Play().Forget();
}

engine::Task<void> FestivalShowcase::Play() {
    auto& player = PlayerData::Instance();
    player.uid = 4242;
    player.level = std::max(player.level, 30);
    player.roleLvl = std::max(player.roleLvl, 4);
    player.poemGameLeft = 3;
    // "online" plays against the server IC_SERVER_URL names (the developers' fake one seeds player 7);
    // the other stages ask no server.
    const bool online = stage == "online";
    if (online) player.uid = 7;
    InitMark::Instance().hasNetwork = online;
    if (!ConfigMgr::Instance().GetOnlineConf()) {
        auto init = ConfigMgr::Instance().Init();
        co_await init;
    }
    ConfigMgr::Instance().SyncOnline(Json{{"poemGame", {{"gameID", 1}, {"timeLeft", 86400}}}});
    auto open = FestivalLayer::Show();
    co_await open;
    auto ready = WaitFor([] { return FestivalLayer::instance() && FestivalLayer::instance()->startButton &&
                                     FestivalLayer::instance()->startButton->gameObject()->activeSelf(); });
    co_await ready;
    if (stage == "start" || online) co_return;
    // 李白《静夜思》, 孟浩然《春晓》, 王之涣《登鹳雀楼》, 王维《相思》, 柳宗元《江雪》.
    PoemAutoGenerator::Instance().SyncBank(Json{
        {"poems", {"床前明月光,疑是地上霜,举头望明月,低头思故乡", "春眠不觉晓,处处闻啼鸟,夜来风雨声,花落知多少",
                   "白日依山尽,黄河入海流,欲穷千里目,更上一层楼", "红豆生南国,春来发几枝,愿君多采撷,此物最相思",
                   "千山鸟飞绝,万径人踪灭,孤舟蓑笠翁,独钓寒江雪"}},
        {"cooldown", stage == "timeout" ? 5000 : 60000},
        {"gameLeft", 2}});
    PoemData::Instance().SetLevel(0);
    auto* window = FestivalLayer::instance();
    if (!window) co_return;
    auto run = window->StartRun();
    co_await run;
    auto entered = WaitFor([] { return PoemController::instance().isEntered; });
    co_await entered;
    if (stage == "level" || stage == "timeout") {
        Answer(1);
        co_return;
    }
    Answer(3);
    auto next = WaitFor([] { return PoemController::instance().isEntered; });
    co_await next;
    PoemController::instance().QuitLevel();
}

} // namespace game
