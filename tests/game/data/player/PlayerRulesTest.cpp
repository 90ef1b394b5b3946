/*
 * Checks the game rules of PlayerData against a test server: unlocking and passing levels,
 * upgrades, retainer draws, the idiom book, reports and gifts. A rule changes the local record at
 * once and, when online, sends a request. Settle then runs the loop so that the reply or failure
 * can act on the record. The fixture replaces the window, toast and tracking hooks with ones that
 * fill lists, which the tests compare. Offline changes to the book wait in SyncLocal until
 * SyncIdiomBook sends them.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/ItemNode.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/data/player/SyncLocal.h"
#include "tests/game/data/DataTestSupport.h"

#include <algorithm>

using namespace game;
using testsupport::Await;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

using State = PlayerData::NextLevelUpState;

class RulesTest : public datatest::ServerTest {
protected:
    RulesTest() {
        EXPECT_TRUE(Await(ConfigMgr::Instance().Init()));
        me().Init();
        // Starts with the flag down, so a raised flag in a test comes from the test's own steps.
        SyncLocal::SetDataChanged(false);
        auto& hooks = RuleHooks::Instance();
        hooks.openGetCoinDialog.Substitute([this] { opened.push_back("Common/GetCoinDialog"); });
        hooks.openNoNextTipLayer.Substitute([this] { opened.push_back("Common/NoNextTipLayer"); });
        hooks.showToast.Substitute(
            [this](const std::string& text, int ms) { toasts.push_back(text + "/" + std::to_string(ms)); });
        hooks.trackEvent.Substitute(
            [this](const std::string& name, const Json& props) { tracked.push_back(name + props.dump()); });
        // The two ids differ on purpose. Unlock, pass, book sync, report and gift requests carry
        // 42, while upgrades, draws and book deletions carry device-1, and a mix-up would show in
        // the uid field.
        InitMark::Instance().userId = "device-1";
        me().uid = 42;
    }
    PlayerData& me() { return PlayerData::Instance(); }
    OnlineConf& conf() { return *ConfigMgr::Instance().GetOnlineConf(); }
    // A request is sent and answered only while the loop runs, so the tests look at the server
    // after this. Tests with failing requests give it more time.
    void Settle(double seconds = 1) { rt().RunFor(seconds); }
    void Offline() { InitMark::Instance().hasNetwork = false; }
    // A well-formed reply with an error code is a refusal by the server. The rules treat it
    // differently from a network failure in several places.
    static const char* ErrorBody() { return R"({"errcode":40001,"errmsg":"no","data":{}})"; }

    std::vector<std::string> opened, toasts, tracked;
};

TEST_F(RulesTest, UnlockPaysOncePerLevelAndIsReported) {
    me().level = 3;
    me().finishScore = 50;
    me().curLevelMaxCombo = 4;
    std::vector<int> energyEvents;
    GameGlobal::Instance().EventManager().OnEnergyChanged.AddListener([&](int a) { energyEvents.push_back(a); });
    EXPECT_FALSE(me().isUnlocked());
    // The unlock costs one energy, from the 10 of Init to 9. The second call also returns true but
    // must not pay, raise the event or send again, which the single entries below confirm.
    EXPECT_TRUE(me().UnlockLvl());
    EXPECT_TRUE(me().isUnlocked());
    EXPECT_TRUE(me().UnlockLvl()) << "already paid";
    EXPECT_EQ(me().energy, 9);
    EXPECT_EQ(energyEvents, (std::vector<int>{-1}));
    // The score and combo are reset at the unlock, so the level starts without the values set
    // above.
    EXPECT_EQ(me().finishScore, 0);
    EXPECT_EQ(me().curLevelMaxCombo, 0);
    EXPECT_TRUE(SyncLocal::DataChanged());
    EXPECT_EQ(tracked, (std::vector<std::string>{R"(unlock_lvl{"lvl":3})"}));
    Settle();
    auto sent = server.Received("game/player/unlock");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("uid"), "42");
    EXPECT_EQ(sent[0].Field("lvl"), "3");
}

// A refusal opens one window, leaves round and energy as they were and sends nothing. Level limits
// are looked at before energy, so a player short of both sees the window about the level.
TEST_F(RulesTest, UnlockRefusals) {
    struct Case {
        const char* name;
        int level, energy, topLvl;
        // Level 100000 is below its topLvl of 200000, so there it is the lack of a table row that
        // refuses. Level 20 with topLvl 20 shows that the top level itself cannot be unlocked.
        const char* window;
    } cases[] = {
        {"no energy", 3, 0, 7200, "Common/GetCoinDialog"},
        {"negative energy", 3, -2, 7200, "Common/GetCoinDialog"},
        {"at the top level", 20, 5, 20, "Common/NoNextTipLayer"},
        {"past the table", 100000, 5, 200000, "Common/NoNextTipLayer"},
        {"no level and no energy: the level decides", 20, 0, 20, "Common/NoNextTipLayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all cases, so it is emptied to hold only the window of this one.
        opened.clear();
        me().round = 0;
        me().level = c.level;
        me().energy = c.energy;
        conf().topLvl = c.topLvl;
        EXPECT_FALSE(me().UnlockLvl());
        EXPECT_EQ(me().round, 0);
        EXPECT_EQ(me().energy, c.energy);
        EXPECT_EQ(opened, (std::vector<std::string>{c.window}));
    }
    Settle();
    EXPECT_TRUE(server.Received("game/player/unlock").empty());
    EXPECT_TRUE(tracked.empty());
}

TEST_F(RulesTest, PassReportsTheLevelJustPlayedAndReplaysChangeNothing) {
    me().level = 5;
    me().round = 1;
    me().curLevelMaxCombo = 7;
    std::vector<int> levels;
    GameGlobal::Instance().EventManager().OnLevelChanged.AddListener([&](int l) { levels.push_back(l); });
    // Level 4 lies behind the player's 5, so this is a replay: no new level, no event and no
    // request.
    me().PassRound(4);
    EXPECT_EQ(me().level, 5);
    EXPECT_EQ(me().round, 1);
    EXPECT_FALSE(SyncLocal::DataChanged());
    me().PassRound(5);
    EXPECT_EQ(me().level, 6);
    EXPECT_EQ(me().round, 0);
    EXPECT_TRUE(SyncLocal::DataChanged());
    EXPECT_EQ(levels, (std::vector<int>{6}));
    engine::LogCapture log;
    Settle();
    auto sent = server.Received("game/player/pass1");
    ASSERT_EQ(sent.size(), 1u) << "the replay sent nothing";
    // The report names 5 although the record already stands at 6, so the level has to be taken
    // before it is raised.
    EXPECT_EQ(sent[0].Field("lvl"), "5");
    EXPECT_EQ(sent[0].Field("combo"), "7");
    EXPECT_EQ(sent[0].Field("uid"), "42");
    EXPECT_TRUE(log.Contains("send pass round request succeed"));
}

TEST_F(RulesTest, PassStopsOnePastTheTopLevel) {
    conf().topLvl = 7200;
    me().level = 7200;
    std::vector<int> levels;
    GameGlobal::Instance().EventManager().OnLevelChanged.AddListener([&](int l) { levels.push_back(l); });
    me().PassRound(7200);
    EXPECT_EQ(me().level, 7201);
    // The record stays at 7201, one past the top level of 7200. The event is still raised with the
    // level just passed plus one, so listeners can receive 7202.
    me().PassRound(7201);
    EXPECT_EQ(me().level, 7201);
    EXPECT_EQ(levels, (std::vector<int>{7201, 7202}));
}

TEST_F(RulesTest, AFailedReportLeavesTheRuleDoneAndMarksTheRecord) {
    struct Case {
        const char* path;
        FaultSpec fault;
        const char* log;
    } cases[] = {
        {"game/player/pass1", {Fault::Http500}, "send pass round request timeout"},
        {"game/player/pass1", {Fault::Body, 0, ErrorBody()}, "send pass round request failed"},
        {"game/player/uRole", {Fault::Http500}, "send upgrade role request network error"},
        {"game/player/uRole", {Fault::Body, 0, ErrorBody()}, "send upgrade role request failed"},
        {"game/player/uHouse", {Fault::Malformed}, "send upgrade house request network error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.log);
        // The faults of the previous case go first, as the same path is used with different
        // faults.
        server.ClearFaults();
        server.SetFault(c.path, c.fault);
        // Level 12 suits all three rules: it can be passed, its row allows rank 3 and the row of
        // level 8 allows house 2.
        me().level = 12;
        me().roleLvl = 1;
        me().houseLvl = 1;
        const std::string path = c.path;
        if (path == "game/player/pass1") me().PassRound(12);
        if (path == "game/player/uRole") {
            ASSERT_TRUE(me().UpgradeRoleLvl());
        }
        if (path == "game/player/uHouse") {
            ASSERT_TRUE(me().UpgradeHouseLvl());
        }
        // The rule has already raised the flag itself. Lowering it here leaves the failed reply as
        // what raises it again.
        SyncLocal::SetDataChanged(false);
        engine::LogCapture log;
        Settle(8);
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_TRUE(SyncLocal::DataChanged());
        if (path == "game/player/pass1") {
            // The level is not taken back when the report fails. The raised flag makes sure the
            // record still reaches the server later.
            EXPECT_EQ(me().level, 13);
        }
        if (path == "game/player/uRole") {
            EXPECT_EQ(me().roleLvl, 2);
        }
        if (path == "game/player/uHouse") {
            EXPECT_EQ(me().houseLvl, 2);
        }
    }
}

// upgrade.json: level 1 hero 1 house 1 wives 0; 2: hero 2; 5: wives 1; 8: house 2; 12: hero 3.
TEST_F(RulesTest, RankAndHouseUpgradesAtTheirThresholds) {
    // Each threshold is tested just below and exactly on it. At level 5 canUpgrade is true
    // although neither rank nor house can rise, because a retainer is due. Level 0 has no row and
    // allows nothing.
    struct Case {
        int level, role, house, marry;
        bool role_ok, house_ok, canUpgrade;
    } cases[] = {
        {1, 1, 1, 0, false, false, false},  {2, 1, 1, 0, true, false, true},
        {4, 2, 1, 0, false, false, false},  {5, 2, 1, 0, false, false, true},
        {7, 2, 1, 1, false, false, false},  {8, 2, 1, 1, false, true, true},
        {11, 2, 2, 2, false, false, false}, {12, 2, 2, 2, true, false, true},
        {0, 1, 1, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        me().level = c.level;
        me().roleLvl = c.role;
        me().houseLvl = c.house;
        me().marryCnt = c.marry;
        // Has to be asked before the two upgrades below, because they change the rank and house it
        // compares.
        EXPECT_EQ(me().CanPlayerUpgradeStatus(), c.canUpgrade);
        EXPECT_EQ(me().UpgradeRoleLvl(), c.role_ok);
        EXPECT_EQ(me().roleLvl, c.role + (c.role_ok ? 1 : 0));
        // At level 2 the first call raised the rank to the 2 its row allows, so a second call
        // finds nothing left to gain.
        EXPECT_EQ(me().UpgradeRoleLvl(), false) << "one step per threshold";
        EXPECT_EQ(me().UpgradeHouseLvl(), c.house_ok);
        EXPECT_EQ(me().houseLvl, c.house + (c.house_ok ? 1 : 0));
    }
    Settle();
    auto roles = server.Received("game/player/uRole");
    // Two requests, for levels 2 and 12. The refused calls must not reach the server.
    EXPECT_EQ(roles.size(), 2u);
    for (const auto& r : roles)
        EXPECT_EQ(r.Field("uid"), "device-1") << "the account id, not the game id";
    EXPECT_EQ(server.Received("game/player/uHouse").size(), 1u);
}

TEST_F(RulesTest, ATopLevelBelowTheLevelCapsTheRowInEffect) {
    // Without this cap the row of level 12 would allow rank 3 and the upgrade would go through.
    conf().topLvl = 4;
    me().level = 12;
    me().roleLvl = 2;
    EXPECT_FALSE(me().UpgradeRoleLvl()) << "the row of level 4 allows rank 2";
    EXPECT_EQ(me().FindNextLevelUpConf(), nullptr) << "nothing left up to the top level";
}

TEST_F(RulesTest, TheUpgradeCursorMovesForwardOnly) {
    me().level = 10;
    me().roleLvl = 2;
    me().houseLvl = 1;
    me().marryCnt = 0;
    // With rank 2 the rows of levels 1 and 2 are met. The row of level 5 wants one retainer and
    // there is none, so the search stops there.
    EXPECT_EQ(me().findNextLevelUpState(), State::WifeUpAble) << "level 5 asks for a retainer";
    EXPECT_EQ(me().nextUpdateLvl, 5);
    me().marryCnt = 1;
    EXPECT_EQ(me().findNextLevelUpState(), State::HouseUpAble);
    EXPECT_EQ(me().nextUpdateLvl, 8);
    // House 2 and two draws satisfy the rows up to level 10, so the search has nothing to stop at.
    me().houseLvl = 2;
    me().marryCnt = 2;
    EXPECT_EQ(me().findNextLevelUpState(), State::NothingUpAble);
    EXPECT_EQ(me().nextUpdateLvl, 8) << "nothing found: the cursor stays";
    me().level = 12;
    EXPECT_EQ(me().findNextLevelUpState(), State::RoleUpAble);
    EXPECT_EQ(me().nextUpdateLvl, 12);
    // Looks ahead of the player: it gives a row above level 12, whereas the cursor deals with rows
    // already reached.
    const ConfLvl* next = me().FindNextLevelUpConf();
    ASSERT_NE(next, nullptr);
    EXPECT_GT(next->levelup, 12);
}

TEST_F(RulesTest, RetainersJoinInRankOrder) {
    // Ranks equal the ids in wife.json; ownership is not checked here.
    me().wives = {1, 3, 3, 5};
    int changes = 0;
    GameGlobal::Instance().EventManager().OnUserDataChange.AddListener([&] { ++changes; });
    // The result is the position of the insertion. From {1, 3, 3, 5} the new 3 goes to index 3,
    // the 9 then to the end at 5, the 2 to index 1, and the unknown id to the front.
    EXPECT_EQ(me().AddWife(3), 3) << "after both of equal rank";
    EXPECT_EQ(me().AddWife(9), 5);
    EXPECT_EQ(me().AddWife(2), 1);
    EXPECT_EQ(me().AddWife(999), 0) << "an unknown id ranks 0";
    EXPECT_EQ(me().GetWifeIdArr(), (std::vector<int>{999, 1, 2, 3, 3, 3, 5, 9}));
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(SyncLocal::DataChanged());
}

TEST_F(RulesTest, MarriageDrawCodes) {
    // Offline there is no reply that could name another next draw while the codes are tried.
    Offline();
    struct Case {
        // From -100 to -199 the draw pays energy, the distance below -100: -150 gives 50 and -100
        // gives 0. Zero and the codes just outside that range, -99 and -200, give five tips. A
        // positive code is a retainer's id, and its position in the list is returned.
        int code, energy, tips, position;
    } cases[] = {
        {-100, 0, 0, -1}, {-150, 50, 0, -1}, {-199, 99, 0, -1}, {-99, 0, 5, -1},
        {0, 0, 5, -1},    {-200, 0, 5, -1},  {12, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        me().wives.clear();
        me().energy = 0;
        me().tipCnt = 0;
        me().marryCnt = 3;
        me().nextWife = c.code;
        EXPECT_EQ(me().MarryWife(), c.position);
        EXPECT_EQ(me().energy, c.energy);
        EXPECT_EQ(me().tipCnt, c.tips);
        // The count goes up whatever was drawn, from 3 to 4. GetWifeCnt further down counts
        // retainers held and rises only for a positive code.
        EXPECT_EQ(me().marryCnt, 4);
        EXPECT_EQ(me().GetSinceWifeCnt(), 4);
        EXPECT_EQ(me().GetWifeCnt(), c.code > 0 ? 1 : 0);
    }
}

TEST_F(RulesTest, OfflineDrawsNeverBringARetainerTwice) {
    Offline();
    me().nextWife = 1;
    for (int i = 0; i < 60; ++i) {
        // Has to come before the draw, because adding a retainer does not check whether it is
        // already held. This call replaces a next draw the player owns.
        me().GetSafeNextWife();
        me().MarryWife();
        auto w = me().wives;
        // Sorting a copy puts equal ids side by side for the search and leaves the order of the
        // player's own list alone.
        std::sort(w.begin(), w.end());
        ASSERT_EQ(std::adjacent_find(w.begin(), w.end()), w.end()) << "draw " << i;
    }
    EXPECT_EQ(me().marryCnt, 60);
}

TEST_F(RulesTest, AnOwnedNextRetainerIsDrawnAfresh) {
    me().wives = {4};
    me().nextWife = 4;
    int next = me().GetSafeNextWife();
    EXPECT_NE(next, 4);
    // The new pick is also stored, so the draw that follows uses the same one that was returned.
    EXPECT_EQ(me().nextWife, next);
    me().nextWife = 6;
    // A retainer not yet held is kept, so asking again does not change the announced draw.
    EXPECT_EQ(me().GetSafeNextWife(), 6);
}

TEST_F(RulesTest, TheServerNamesTheNextDraw) {
    struct Case {
        const char* body;
        // The first reply alone is accepted: errcode 0, success 0 and a whole number in cnt. An
        // error code, another success value, a missing cnt or a cnt given as text leaves 12 in
        // place.
        int nextWife;
    } cases[] = {
        {R"({"errcode":0,"data":{"success":0,"cnt":7}})", 7},
        {R"({"errcode":0,"data":{"success":1,"cnt":7}})", 12},
        {R"({"errcode":0,"data":{"success":0}})", 12},
        {R"({"errcode":0,"data":{"success":0,"cnt":"7"}})", 12},
        {R"({"errcode":40001,"data":{"success":0,"cnt":7}})", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.SetFault("game/player/mWife", {Fault::Body, 0, c.body});
        // Without emptying the list, retainer 12 would already be held from the previous case and
        // would not land at position 0.
        me().wives.clear();
        me().nextWife = 12;
        EXPECT_EQ(me().MarryWife(), 0);
        EXPECT_EQ(me().nextWife, 12) << "online the reply names the next one";
        Settle(2);
        EXPECT_EQ(me().nextWife, c.nextWife);
    }
    for (const auto& r : server.Received("game/player/mWife"))
        EXPECT_EQ(r.Field("uid"), "device-1");
}

TEST_F(RulesTest, IdiomBookMessagesAndLimit) {
    Offline();
    EXPECT_EQ(me().DelIdiom("万马奔腾"), std::optional<std::string>("您的生词本中没有该成语"));
    EXPECT_EQ(me().RecordIdiom("万马奔腾"), std::nullopt);
    EXPECT_TRUE(me().IsIdiomRecorded("万马奔腾"));
    EXPECT_EQ(me().RecordIdiom("万马奔腾"), std::optional<std::string>("万马奔腾已经添加到生词本"));
    // Fills the set directly, without requests or log entries. One idiom is held already, so 词1 to
    // 词999 bring it to exactly 1000.
    for (int i = 1; me().collectIdiom.size() < 1000; ++i)
        me().collectIdiom.insert("词" + std::to_string(i));
    EXPECT_EQ(me().RecordIdiom("一丝不苟"), std::optional<std::string>("收藏的成语已经达到数量上限"));
    EXPECT_EQ(me().RecordIdiom("万马奔腾"), std::optional<std::string>("万马奔腾已经添加到生词本"))
        << "a held idiom is named before the limit";
    EXPECT_EQ(me().collectIdiom.size(), 1000u);
    EXPECT_FALSE(me().IsIdiomRecorded("一丝不苟"));
    // Brings the book to 999, which leaves room for one more and shows that the limit looks at the
    // current size.
    EXPECT_EQ(me().DelIdiom("词1"), std::nullopt);
    EXPECT_EQ(me().RecordIdiom("一丝不苟"), std::nullopt);
    EXPECT_FALSE(SyncLocal::DataChanged()) << "the book is not part of the player record";
}

TEST_F(RulesTest, OfflineBookChangesAreLoggedStoredAndSentAtTheSync) {
    Offline();
    int added = 0, removed = 0;
    auto& ev = GameGlobal::Instance().EventManager();
    ev.OnNewBookIdiom.AddListener([&] { ++added; });
    ev.OnDelBookIdiom.AddListener([&] { ++removed; });
    // Set directly, so no addition is waiting for it. Its deletion therefore has to be logged,
    // where that of the idiom added offline just cancels.
    me().collectIdiom = {"一丝不苟"};
    me().RecordIdiom("万马奔腾");
    me().RecordIdiom("画龙点睛");
    me().DelIdiom("画龙点睛"); // cancels the waiting addition
    me().DelIdiom("一丝不苟");
    EXPECT_EQ(added, 2);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(SyncLocal::Record(), (std::set<std::string>{"万马奔腾"}));
    EXPECT_EQ(SyncLocal::Del(), (std::set<std::string>{"一丝不苟"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("idiom"), R"(["万马奔腾"])");
    Settle();
    EXPECT_EQ(server.ReceivedCount(), 0u);

    InitMark::Instance().hasNetwork = true;
    // The server's own book holds two idioms, one of them deleted offline.
    Requets::RecordIdiom seed;
    seed.uid = "42";
    seed.str = "一丝不苟";
    Await(seed.Send()->WaitForResponseAsync());
    seed.str = "守株待兔";
    Await(seed.Send()->WaitForResponseAsync());

    // The last value limits the fault to one request, so the second sync goes through without
    // clearing it.
    server.SetFault("game/book/get", {Fault::Http500, 0, {}, 1});
    engine::LogCapture log;
    Await(me().SyncIdiomBook());
    EXPECT_TRUE(log.Contains("get idiom book network error"));
    // Emptying the log before the server has answered would lose the offline changes for good.
    EXPECT_EQ(SyncLocal::Record().size(), 1u) << "a failed sync keeps the offline log";

    Await(me().SyncIdiomBook());
    auto sent = server.Received("game/book/get");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Field("add"), "万马奔腾");
    EXPECT_EQ(sent[1].Field("del"), "一丝不苟");
    EXPECT_EQ(sent[1].Field("uid"), "42");
    EXPECT_TRUE(SyncLocal::Record().empty());
    EXPECT_TRUE(SyncLocal::Del().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("recordIdiom"), "[]");
    // The server held 一丝不苟 and 守株待兔. With the addition and the deletion applied, its book becomes
    // the local one, which is how the idiom known only to the server arrives.
    EXPECT_EQ(me().collectIdiom, (std::set<std::string>{"万马奔腾", "守株待兔"}));
}

TEST_F(RulesTest, OnlineBookChangesGoToTheServerAndToTheLogOnlyWhenTheNetworkFails) {
    me().RecordIdiom("万马奔腾");
    me().RecordIdiom("一丝不苟");
    Settle();
    EXPECT_EQ(server.Book(), (std::set<std::string>{"万马奔腾", "一丝不苟"}));
    me().DelIdiom("一丝不苟");
    Settle();
    EXPECT_EQ(server.Book(), (std::set<std::string>{"万马奔腾"}));
    auto dels = server.Received("game/book/del");
    ASSERT_EQ(dels.size(), 1u);
    EXPECT_EQ(dels[0].Field("uid"), "device-1");
    EXPECT_TRUE(SyncLocal::Record().empty());

    // The two faults differ in kind. The addition meets a server error and is kept for the next
    // sync, while the deletion gets a proper reply with an error code and is dropped.
    server.SetFault("game/book/add", {Fault::Http500});
    server.SetFault("game/book/del", {Fault::Body, 0, ErrorBody()});
    me().RecordIdiom("画龙点睛");
    me().DelIdiom("万马奔腾");
    Settle(8);
    EXPECT_EQ(SyncLocal::Record(), (std::set<std::string>{"画龙点睛"})) << "network failure: logged";
    EXPECT_TRUE(SyncLocal::Del().empty()) << "a server refusal is not retried";
    // The local book has followed both changes regardless of how their requests ended.
    EXPECT_EQ(me().collectIdiom, (std::set<std::string>{"画龙点睛"}));
}

TEST_F(RulesTest, ADoubtfulIdiomIsReportedOnce) {
    EXPECT_FALSE(me().IdiomHaveReport("万马奔腾"));
    Await(me().ReportIdiom("万马奔腾"));
    // The first call put the idiom on the stored report list, so this one ends without a toast or
    // a request.
    Await(me().ReportIdiom("万马奔腾"));
    EXPECT_TRUE(me().IdiomHaveReport("万马奔腾"));
    // The number after the slash is the display time in milliseconds, added by the fixture's toast
    // hook.
    EXPECT_EQ(toasts, (std::vector<std::string>{"感谢反馈！我们会对该词进行审查/3000"}));
    auto sent = server.Received("game/book/report");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("str"), "万马奔腾");
    EXPECT_EQ(sent[0].Field("uid"), "42");

    Offline();
    Await(me().ReportIdiom("一丝不苟"));
    // The player is thanked offline too, so the toast does not wait for a server reply.
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_EQ(server.Received("game/book/report").size(), 1u) << "offline it stays local";
}

TEST_F(RulesTest, GiftsAreCollectedOnlyWhenFlaggedAndQueuedOnThePopup) {
    std::vector<ItemReceiveData> shown;
    // Takes the place of the reward popup and finishes at once. CheckHasGift can then be awaited
    // without a player closing a window.
    RuleHooks::Instance().showRewards.Substitute(
        [&](std::vector<ItemReceiveData> items, engine::Vector3) -> engine::Task<void> {
            shown = std::move(items);
            co_return;
        });
    me().hasGift = false;
    EXPECT_FALSE(Await(me().CheckHasGift(false, {})));
    EXPECT_TRUE(server.Received("game/gift/take").empty());

    // Two gifts of different shape: the first has gid -1 and is worth its count, the second names
    // a retainer by gid 7, and that id ends up in the node's count.
    server.SetGifts(Json::array(
        {Json{{"gtype", 1}, {"gid", -1}, {"count", 5}}, Json{{"gtype", 11}, {"gid", 7}, {"count", 1}}}));
    me().hasGift = true;
    EXPECT_TRUE(Await(me().CheckHasGift(false, {})));
    // The flag goes down after a successful collection, so the next unforced check does not ask
    // the server again.
    EXPECT_FALSE(me().hasGift);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].node.type, ItemType::Energy);
    EXPECT_EQ(shown[0].node.count, 5); // no gift id: the count
    EXPECT_EQ(shown[0].node.name, "体力");
    EXPECT_EQ(shown[1].node.type, ItemType::Wife);
    EXPECT_EQ(shown[1].node.count, 7); // a retainer's id
    auto sent = server.Received("game/gift/take");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("uid"), "42");

    EXPECT_FALSE(Await(me().CheckHasGift(true, {}))); // forced, but the server holds none now

    server.SetFault("game/gift/take", {Fault::Body, 0, ErrorBody()});
    me().hasGift = true;
    EXPECT_FALSE(Await(me().CheckHasGift(false, {})));
    EXPECT_TRUE(me().hasGift); // a refused collection keeps the flag
}

} // namespace
