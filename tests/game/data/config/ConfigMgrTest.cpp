/*
 * Checks the game's configuration from three sides: the packaged tables and their lookups, the
 * board rules for level records, and what the server may add or change. Packaged levels are parsed
 * at first lookup and kept; copies from the server go into confFirstOnline and win over them, but
 * are refused when the board is broken. Sync merges the server's settings into the live
 * OnlineConf. The fixtures run ConfigMgr's Init before a test body, since the lookups read the
 * tables it loads.
 */
#include "game/data/config/ConfigMgr.h"
#include "game/data/config/WordManager.h"
#include "engine/Random.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ChannelData.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SyncLocal.h"
#include "tests/game/data/DataTestSupport.h"

using namespace game;
using testsupport::Await;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

// Cells at these columns of row 0, continued along the row to four: one idiom, its first cell hidden.
Json Level(int id, std::vector<int> posx) {
    // Each added cell sits one column right of the last, so {0, 1} gives columns 0 to 3, while {0,
    // 9} gives 0, 9, 10 and 11 and leaves the board, whose last column is 8. The list must hold at
    // least one column, as back() on an empty vector is undefined.
    while (posx.size() < 4)
        posx.push_back(posx.back() + 1);
    size_t n = posx.size();
    return Json{{"word", std::vector<std::string>(n, "字")},
                {"barrier", Json::array()},
                {"idiom", {"字字字字"}},
                {"posx", posx},
                {"posy", std::vector<int>(n, 0)},
                {"answer", {0}},
                {"id", id},
                {"name", "server"},
                {"headImg", ""}};
}

class ConfigTest : public datatest::DataTest {
protected:
    ConfigTest() { EXPECT_TRUE(Await(ConfigMgr::Instance().Init())); }
    ConfigMgr& cfg() { return ConfigMgr::Instance(); }
};

TEST_F(ConfigTest, InitLoadsEveryTableAndParsesNoLevelUntilLookedUp) {
    // datas holds the records parsed so far, so its size tells whether a call had to parse: 0
    // after loading and after HasLevel, 1 after the first lookup.
    auto& levels = *cfg().confFirst.Value;
    EXPECT_EQ(levels.Count(), 400u);
    EXPECT_TRUE(levels.datas.empty()) << "no record is parsed at load";
    EXPECT_TRUE(cfg().HasLevel(400)) << "a membership test parses nothing";
    EXPECT_TRUE(levels.datas.empty());
    auto first = cfg().GetQuestionConfByLvl(400);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 400);
    EXPECT_EQ(levels.datas.size(), 1u) << "only the level looked up";
    EXPECT_EQ(cfg().GetQuestionConfByLvl(400), first) << "the same record object";
    EXPECT_EQ(levels.Keys().front(), 1);
    auto one = cfg().GetQuestionConfByLvl(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->idiom.front(), "万马奔腾");
    EXPECT_EQ(cfg().GetQuestionConfByLvl(401), nullptr);

    EXPECT_EQ(cfg().GetOnlineConf()->iap, cfg().confIap.Value)
        << "the online configuration shares the shop table";
    EXPECT_FALSE(cfg().GetHeroUpgradeKeyLevels().empty());
    // begin and end come from two calls, so the method has to return a reference to one container;
    // iterators into two separate copies would not form a range.
    EXPECT_TRUE(std::is_sorted(cfg().GeUpgradeKeyLevels().begin(), cfg().GeUpgradeKeyLevels().end()));
    auto word = cfg().GetWordDetail("一丝不苟");
    ASSERT_TRUE(word);
    EXPECT_EQ(word->pron, "yī sī bù gǒu");
    EXPECT_EQ(cfg().GetWordDetail("不是成语"), nullptr);
}

TEST_F(ConfigTest, HasLevelStopsBelowTheTopLevel) {
    // topLvl is an exclusive bound: at 400 the last level is 399, although the table has a record
    // for 400.
    cfg().GetOnlineConf()->topLvl = 400;
    EXPECT_FALSE(cfg().HasLevel(400));
    EXPECT_TRUE(cfg().HasLevel(399));
    cfg().confFirstOnline[500] = std::make_shared<const ConfFirst>();
    // The bound is raised past 500 so that it cannot be the reason HasLevel says no; what is
    // lacking is a packaged record, and the lookup still finds the server's copy.
    cfg().GetOnlineConf()->topLvl = 7200;
    EXPECT_FALSE(cfg().HasLevel(500)) << "server copies do not count";
    EXPECT_NE(cfg().GetQuestionConfByLvl(500), nullptr);
}

TEST_F(ConfigTest, LadderAndNameLookups) {
    // upgrade.json rows at 1, 2, 5, 8, ...
    EXPECT_EQ(cfg().GetRelatedLvlConfByLevel(0), nullptr);
    // A level between two rows takes the nearest row below: 4 lies between the rows at 2 and 5 and
    // gets 2, while 5 gets its own. Level 0 lies below the first row and gets null.
    ASSERT_NE(cfg().GetRelatedLvlConfByLevel(4), nullptr);
    EXPECT_EQ(cfg().GetRelatedLvlConfByLevel(4)->levelup, 2);
    EXPECT_EQ(cfg().GetRelatedLvlConfByLevel(5)->levelup, 5);
    EXPECT_EQ(cfg().FindNextLvlUpConf(10, 5, 1, 1, 0), 0);
    EXPECT_EQ(cfg().FindNextLvlUpConf(1, 20, 1, 1, 0), 2) << "hero 2 at level 2";
    EXPECT_EQ(cfg().FindNextLvlUpConf(3, 20, 2, 1, 0), 5) << "a retainer at level 5";
    auto roles = cfg().GetRoleNames();
    ASSERT_EQ(roles.size(), 14u);
    // Role levels count from 1, so the 14 names answer to 1 through 14, and the neighbours 0 and
    // 15 give an empty name instead of reading outside the list.
    EXPECT_EQ(cfg().GetRoleNameByLvl(0), "");
    EXPECT_EQ(cfg().GetRoleNameByLvl(1), "童生");
    EXPECT_EQ(cfg().GetRoleNameByLvl(14), "大学士");
    EXPECT_EQ(cfg().GetRoleNameByLvl(15), "");
    EXPECT_EQ(cfg().GetWifeNameById(1), "沈知远");
    EXPECT_EQ(cfg().GetWifeNameById(999), "");
    EXPECT_EQ(cfg().GetWifeRankById(999), 0);
    ASSERT_NE(cfg().getStoryConfOfId(1), nullptr);
    EXPECT_EQ(cfg().getStoryConfOfId(1)->name, "守株待兔");
    EXPECT_EQ(cfg().getStoryConfOfId(-3), nullptr);
}

TEST_F(ConfigTest, TheDrawGivesEnergyForAnOwnedRetainer) {
    PlayerData::Instance().Init();
    auto& random = engine::Random::Get();
    // Script queues the numbers the next draws return. A 0.0 falls in the first weight, which
    // belongs to retainer 1.
    random.Script({0.0});
    EXPECT_EQ(cfg().GetNextWifeId({}), 1) << "the first eligible retainer of the table";
    // Retainer 1 is now owned, so a second number is drawn to pick the energy instead: 0.5 gives
    // -101 and 0.9 gives -102. The negative values keep these results apart from retainer ids.
    random.Script({0.0, 0.5});
    EXPECT_EQ(cfg().GetNextWifeId({1}), -101);
    random.Script({0.0, 0.9});
    EXPECT_EQ(cfg().GetNextWifeId({1}), -102);
    random.Script({0.999999});
    int beyond = cfg().GetNextWifeId({});
    EXPECT_EQ(beyond, 4) << "a draw beyond the weights a level-1 player may draw";
}

TEST(LazyDictionaryTest, RefusesTablesAndRecordsThatDoNotFit) {
    engine::LogCapture log;
    LazyDictionary<int, ConfFirst> d;
    // In order: not an object, a record that is an object instead of JSON text, a key that is not
    // a number, a table cut off before its closing brace, and a bare string. One such fault spoils
    // the whole table.
    for (const char* bad : {"[]", R"({"1":{"id":1}})", R"({"x":"{}"})", R"({"1":"{}")", "\"text\""}) {
        std::string error;
        EXPECT_FALSE(d.DecodeFromJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    Json good = Level(1, {0, 1}), offBoard = Level(2, {0, 9});
    Json table{{"1", good.dump()}, {"2", offBoard.dump()}, {"3", "{\"id\":\"three\"}"}, {"1", good.dump()}};
    // The table loads although two records are bad, because a record is parsed and judged when it
    // is looked up. The refused ones are not stored, which leaves datas with one entry.
    ASSERT_TRUE(d.DecodeFromJson(table.dump()));
    EXPECT_NE(d.TryGetValue(1), nullptr);
    EXPECT_EQ(d.TryGetValue(2), nullptr) << "a record off the board is refused";
    EXPECT_EQ(d.TryGetValue(3), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "record 2 cannot be used"));
    EXPECT_EQ(d.datas.size(), 1u);
}

// Rows and columns run from 0 to 8, so 8 passes and 9 fails. An answer is an index into the cells:
// with four cells the value 4 is one too far.
TEST(ConfFirstTest, ValidationOfTheBoardInvariants) {
    struct Case {
        const char* name;
        std::function<void(ConfFirst&)> change;
        bool valid;
    } cases[] = {
        {"as built", [](ConfFirst&) {}, true},
        {"short posy", [](ConfFirst& c) { c.posy.pop_back(); }, false},
        {"column 9", [](ConfFirst& c) { c.posx[0] = 9; }, false},
        {"row -1", [](ConfFirst& c) { c.posy[1] = -1; }, false},
        {"answer past the cells", [](ConfFirst& c) { c.answer = {static_cast<int>(c.word.size())}; }, false},
        {"negative barrier", [](ConfFirst& c) { c.barrier = {-1}; }, false},
        {"corner cell", [](ConfFirst& c) { c.posx[1] = 8, c.posy[1] = 8; }, true},
    };
    for (const auto& c : cases) {
        ConfFirst level;
        ASSERT_TRUE(Populate(level, Level(1, {0, 1})));
        c.change(level);
        // Validate looks at lengths and ranges, not at whether the idiom can be read: the corner
        // case tears the second cell out of its row and still passes.
        EXPECT_EQ(ConfFirst::Validate(level), c.valid) << c.name;
    }
}

// A copy from the server must be a level a player can finish.
TEST(ConfFirstTest, OnlyPlayableLevelsArePlayable) {
    // Beyond the ranges, a playable level has a hidden cell, one idiom character per cell, no two
    // cells on one square, and a four-character idiom that the board spells.
    struct Case {
        const char* name;
        std::function<void(ConfFirst&)> change;
        bool playable;
    } cases[] = {
        {"as built", [](ConfFirst&) {}, true},
        {"in the corner", [](ConfFirst& c) { c.posx = {5, 6, 7, 8}, c.posy = {8, 8, 8, 8}; }, true},
        {"down a column", [](ConfFirst& c) { c.posx = {4, 4, 4, 4}, c.posy = {8, 7, 6, 5}; }, true},
        {"up a column", [](ConfFirst& c) { c.posx = {4, 4, 4, 4}, c.posy = {5, 6, 7, 8}, c.word[0] = "一"; }, false},
        {"off the board", [](ConfFirst& c) { c.posx[3] = 9; }, false},
        {"nothing hidden", [](ConfFirst& c) { c.answer.clear(); }, false},
        {"two cells on one square", [](ConfFirst& c) { c.posx[1] = c.posx[0]; }, false},
        {"every cell on one square", [](ConfFirst& c) { c.posx = {3, 3, 3, 3}, c.posy = {3, 3, 3, 3}; }, false},
        {"a cell of two characters", [](ConfFirst& c) { c.word[0] = "字字"; }, false},
        {"a cell of no character", [](ConfFirst& c) { c.word[0] = ""; }, false},
        {"a cell that is not an idiom character", [](ConfFirst& c) { c.word[0] = "a"; }, false},
        {"an idiom the board does not spell", [](ConfFirst& c) { c.idiom = {"一心一意"}; }, false},
        {"an idiom of three characters", [](ConfFirst& c) { c.idiom = {"字字字"}; }, false},
        {"no idiom", [](ConfFirst& c) { c.idiom.clear(); }, false},
    };
    for (const auto& c : cases) {
        ConfFirst level;
        ASSERT_TRUE(Populate(level, Level(1, {0})));
        c.change(level);
        std::string why;
        EXPECT_EQ(ConfFirst::IsPlayable(level, &why), c.playable) << c.name << ": " << why;
    }
}

TEST_F(ConfigTest, OnlineConfigurationMergesOverTheDefaults) {
    // conf is the live configuration, and the Sync calls below pile up on it: a later step sees
    // what the earlier ones set.
    OnlineConf& conf = *cfg().GetOnlineConf();
    EXPECT_EQ(conf.GetFullAdvertisementStep(), 6);
    EXPECT_EQ(conf.GetRewardAdLimit(), 20);
    EXPECT_FALSE(conf.isShopOpen() || conf.isVIPOpen() || conf.IsEnergyBoxOpen() || conf.IsTipBoxOpen());
    PlayerData::Instance().level = 5;
    EXPECT_FALSE(conf.hasCombo());
    PlayerData::Instance().level = 6;
    EXPECT_TRUE(conf.hasCombo());

    EXPECT_TRUE(conf.Sync(Json{{"openItemIAP", "True"}}));
    EXPECT_FALSE(conf.isShopOpen()) << "case matters";
    // The limit arrives as text and is read by its getter, so Sync accepts the unreadable value
    // and the getter falls back to 20.
    EXPECT_TRUE(conf.Sync(Json{{"openItemIAP", "true"}, {"adLimit", "oops"}}));
    EXPECT_TRUE(conf.isShopOpen());
    EXPECT_EQ(conf.GetRewardAdLimit(), 20) << "an unreadable limit counts as the default";
    engine::LogCapture log;
    EXPECT_TRUE(conf.Sync(Json{{"fullAdvertisementStep", "x"}}));
    EXPECT_EQ(conf.fullAdvertisementStep, "x");
    EXPECT_EQ(conf.GetFullAdvertisementStep(), 6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fullAdvertisementStep"));
    EXPECT_TRUE(conf.Sync(Json{{"fullAdvertisementStep", "3"}}));
    EXPECT_EQ(conf.GetFullAdvertisementStep(), 3);

    EXPECT_TRUE(conf.Sync(Json{{"poemGame", {{"gameID", 2}, {"timeLeft", 60}, {"title", "中秋"}}}}));
    EXPECT_TRUE(OnlineConf::isPoemRunning());
    // This record carries timeLeft alone. Merging it member by member keeps gameID 2 and the
    // title, where replacing the record would lose both.
    EXPECT_TRUE(conf.Sync(Json{{"poemGame", {{"timeLeft", 0}}}}));
    EXPECT_FALSE(OnlineConf::isPoemRunning());
    EXPECT_EQ(conf.poemGame.gameID, 2) << "a nested record is merged";
    EXPECT_EQ(conf.poemGame.title, "中秋");

    EXPECT_TRUE(conf.Sync(Json{{"board", {{"timeLeft", 600}}}}));
    EXPECT_EQ(conf.board.timeLeft(), 600);
    // The time left is counted down from the merge, so 600 s become about 590 after ten seconds of
    // frames.
    rt().RunFor(10.0);
    EXPECT_NEAR(static_cast<double>(conf.board.timeLeft()), 590, 1);

    size_t packs = conf.iap->membership.size();
    EXPECT_TRUE(conf.Sync(Json{{"iap", {{"membership", Json::array()}}}}));
    EXPECT_TRUE(cfg().confIap.Value->membership.empty()) << "the merge reaches the shared shop table";
    EXPECT_NE(packs, 0u);

    log.Clear();
    int comboStart = conf.comboStart;
    // A member of the wrong type stops the merge without undoing it: topLvl is already 50, and
    // comboStart, sent as one more than its value, stays as it was.
    EXPECT_FALSE(conf.Sync(Json{{"topLvl", 50}, {"maxE", "many"}, {"comboStart", comboStart + 1}}));
    EXPECT_EQ(conf.topLvl, 50) << "the members before the wrong one are kept";
    EXPECT_EQ(conf.comboStart, comboStart) << "the members after it are not read";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "maxE"));
}

TEST_F(ConfigTest, ChannelTable) {
    EXPECT_TRUE(Await(ChannelData::Init()));
    const ChannelData* desktop = ChannelData::GetChannel("desktop");
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->adType, 0);
    EXPECT_EQ(InitMark::channelConfig(), desktop) << "the build's own channel is in the table";
    EXPECT_EQ(ChannelData::GetChannel("pubtest"), nullptr);
    EXPECT_FALSE(InitMark::wechatAvailable());
    // A channel the host reports instead of the build's.
    InitMark::Instance().channel = "pubtest";
    ChannelAsset::config().channels.push_back(ChannelData{});
    ChannelAsset::config().channels.back().channel = "pubtest";
    ChannelAsset::config().channels.back().plugin = {"wechat"};
    ChannelAsset::config().channels.back().adType = -1;
    EXPECT_TRUE(InitMark::wechatAvailable());
    EXPECT_TRUE(InitMark::isMediationAds());
    PlayerData::Instance().isAuth = true;
    EXPECT_FALSE(InitMark::wechatAvailable()) << "a bound account is never offered binding";
    ::setenv("IC_APK_URL", "http://plain.example/publish/", 1);
    // An address without https is answered with an empty one. The environment is read again at the
    // next call, where the new value takes effect and its missing final slash is added.
    EXPECT_EQ(ChannelData::APK_URL(), "");
    ::setenv("IC_APK_URL", "https://dl.example/publish", 1);
    EXPECT_EQ(ChannelData::APK_URL(), "https://dl.example/publish/");
    ::unsetenv("IC_APK_URL");
}

class ServerLevelsTest : public datatest::ServerTest {
protected:
    ServerLevelsTest() {
        EXPECT_TRUE(Await(ConfigMgr::Instance().Init()));
        PlayerData::Instance().Init();
        PlayerData::Instance().level = 5;
    }
    ConfigMgr& cfg() { return ConfigMgr::Instance(); }
};

TEST_F(ServerLevelsTest, ServerCopiesTakePrecedenceAndBadOnesAreRefused) {
    server.SetLevelCopy(6, Level(6, {0, 1}));
    // Columns 12 to 14 lie off the board, so of the three copies that arrive and are counted in
    // the log, two are kept.
    server.SetLevelCopy(7, Level(7, {0, 12}));
    server.SetLevelCopy(9, Level(9, {2, 3}));
    engine::LogCapture log;
    Await(cfg().CheckQuestionConfOnline());
    auto got = server.Received("game/first/range");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Field("uid"), "test");
    EXPECT_EQ(got[0].Field("start"), "5");
    EXPECT_EQ(got[0].Field("end"), "10");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "question from online count:3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level copy from the server refused"));
    EXPECT_EQ(cfg().confFirstOnline.size(), 2u);
    auto six = cfg().GetQuestionConfByLvl(6);
    ASSERT_TRUE(six);
    EXPECT_EQ(six->name, "server");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "question from online:6"));
    auto seven = cfg().GetQuestionConfByLvl(7);
    ASSERT_TRUE(seven);
    EXPECT_NE(seven->name, "server") << "the packaged record stays in use";
    EXPECT_EQ(WordManager::Instance().GetQuestionConfByLvl(6), six);

    Await(cfg().CheckQuestionConfOnline());
    EXPECT_EQ(server.Received("game/first/range").size(), 1u) << "the next level is held: nothing sent";
}

TEST_F(ServerLevelsTest, ThousandsOfCopiesOrCopiesOfNoLevelAreNotKept) {
    Json confs = Json::array();
    for (int id = 1; id <= 3000; ++id)
        confs.push_back(Level(id, {0}).dump());
    engine::LogCapture log;
    EXPECT_EQ(cfg().StoreQuestionConfOnline(Json{{"data", {{"confs", confs}}}}), 64);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "3000 level copies"));
    EXPECT_EQ(cfg().confFirstOnline.size(), 64u);
    const Json outside = Json::array({Level(0, {0}).dump(), Level(cfg().GetOnlineConf()->topLvl + 1, {0}).dump()});
    EXPECT_EQ(cfg().StoreQuestionConfOnline(Json{{"data", {{"confs", outside}}}}), 0);
}

TEST_F(ServerLevelsTest, OfflineNothingIsSent) {
    InitMark::Instance().hasNetwork = false;
    engine::LogCapture log;
    Await(cfg().CheckQuestionConfOnline());
    EXPECT_EQ(server.ReceivedCount(), 0u);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(ServerLevelsTest, AFailedFetchChangesNothing) {
    // A good copy waits at the server, so an empty store after each round is the fault's doing.
    server.SetLevelCopy(6, Level(6, {0, 1}));
    // The last three replies are readable JSON that is wrong in content: an error code, confs as
    // an object, and data as an array.
    FaultSpec faults[] = {FaultSpec(Fault::Http500),
                          FaultSpec(Fault::CutConnection),
                          FaultSpec(Fault::Malformed),
                          FaultSpec(Fault::Hang),
                          FaultSpec(Fault::Pong),
                          FaultSpec(Fault::Body, 0, R"({"errcode":40001,"errmsg":"no"})"),
                          FaultSpec(Fault::Body, 0, R"({"errcode":0,"data":{"confs":{"6":1}}})"),
                          FaultSpec(Fault::Body, 0, R"({"errcode":0,"data":[]})")};
    for (const auto& fault : faults) {
        server.SetFault("", fault);
        Await(cfg().CheckQuestionConfOnline(), 2000);
        EXPECT_TRUE(cfg().confFirstOnline.empty()) << static_cast<int>(fault.kind);
    }
    server.ClearFaults();
    Await(cfg().CheckQuestionConfOnline());
    EXPECT_EQ(cfg().confFirstOnline.size(), 1u) << "the next try succeeds";
}

TEST_F(ServerLevelsTest, FetchingTheConfigurationAloneMergesItAndOpensTheGate) {
    server.SetEConf(Json{{"topLvl", 300}, {"openTipBox", "true"}});
    // The gate is shut by hand so that its opening can be put down to the fetch.
    SyncLocal::Instance().dataChangeOpen = false;
    int resyncs = 0;
    GameGlobal::Instance().EventManager().OnResyncFromServer.AddListener([&] { ++resyncs; });
    Await(cfg().SyncOnline());
    EXPECT_EQ(cfg().GetOnlineConf()->topLvl, 300);
    EXPECT_TRUE(cfg().GetOnlineConf()->IsTipBoxOpen());
    EXPECT_EQ(cfg().GetOnlineConf()->maxE, 8) << "defaults stay where the server says nothing";
    EXPECT_EQ(resyncs, 1);
    EXPECT_TRUE(SyncLocal::Instance().dataChangeOpen);

    server.SetFault("", FaultSpec(Fault::Http500));
    // The first fetch opened the gate, so it is shut once more; after a failed fetch it has to
    // stay shut, and no further resync event may come.
    SyncLocal::Instance().dataChangeOpen = false;
    Await(cfg().SyncOnline());
    EXPECT_EQ(resyncs, 1);
    EXPECT_FALSE(SyncLocal::Instance().dataChangeOpen) << "a failed fetch changes nothing";
}

} // namespace
