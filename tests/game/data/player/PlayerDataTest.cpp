/*
 * Checks the player record on its ways in and out: saved to and loaded from PlayerPrefs, applied
 * from a login reply, pushed to the server, and imported from earlier editions. The fixtures load
 * the configuration and then call Init, because incoming levels and retainer ids are held against
 * its tables. Several tests feed damaged or extreme input and check which members are kept, what
 * is logged and where the bad text goes. The SyncLocal tests cover the state around the record:
 * the changed flag, the offline idiom lists and the import markers.
 */
#include "game/data/player/PlayerData.h"
#include "engine/PlayerPrefs.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/RecordChange.h"
#include "game/data/player/RuleHooks.h"
#include "game/data/player/SavedText.h"
#include "game/data/player/SyncLocal.h"
#include "tests/game/data/DataTestSupport.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/ConstVal.h"

#include <limits>

using namespace game;
using engine::PlayerPrefs;
using testsupport::Await;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

std::string OnDisk(const std::string& key) {
    // Saves first, so this shows what the store holds after a flush. It does not prove that the
    // code under test flushed by itself.
    PlayerPrefs::Save();
    PlayerPrefs reread(PlayerPrefs::Get().file());
    auto* v = reread.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
}

class PlayerTest : public datatest::DataTest {
protected:
    // The configuration has to be in place before a record is loaded, as retainers without a row
    // are dropped and levels are brought back to ones that exist.
    PlayerTest() {
        EXPECT_TRUE(Await(ConfigMgr::Instance().Init()));
        me().Init();
    }
    PlayerData& me() { return PlayerData::Instance(); }
};

TEST_F(PlayerTest, SaveRoundTripKeepsOnlySavedFields) {
    me().uid = 5;
    me().name = "玩家";
    me().level = 42;
    me().wives = {3, 1};
    // Below the lowest rank on purpose. SaveToLocal corrects the member itself as well as the
    // text, so both read 1 afterwards.
    me().roleLvl = 0;
    me().finishScore = 900;
    me().collectIdiom = {"万马奔腾"};
    me().SaveToLocal();
    std::string text = OnDisk("player_data");
    // Pins the order of the first members and that an unset headImg is written as null, not left
    // out.
    EXPECT_TRUE(text.starts_with(R"({"uid":5,"name":"玩家","gender":0,"headImg":null,)")) << text;
    EXPECT_NE(text.find(R"("roleLvl":1)"), std::string::npos) << "saved at least 1";
    EXPECT_EQ(me().roleLvl, 1);
    for (const char* unsaved : {"finishScore", "curLevelMaxCombo", "collectIdiom", "temp", "hasHandled"})
        EXPECT_EQ(text.find(unsaved), std::string::npos) << unsaved;
    EXPECT_EQ(me().GetFakeUid(), 10015);

    // A new object guarantees that the values checked below come from the stored text and not from
    // memory.
    rt().ResetSingleton<PlayerData>();
    me().Init();
    EXPECT_FALSE(me().hasHandled);
    me().LoadFromLocal();
    EXPECT_TRUE(me().hasHandled);
    EXPECT_EQ(me().level, 42);
    EXPECT_EQ(me().wives, (std::vector<int>{3, 1}));
    EXPECT_EQ(me().name, std::optional<std::string>("玩家"));
    EXPECT_EQ(me().finishScore, 0);
    EXPECT_TRUE(me().collectIdiom.empty()) << "the book has its own key";
}

TEST_F(PlayerTest, ASavedTextWithoutWivesKeepsTheInitList) {
    // Members absent from the text keep what Init gave them. The idiom book has its own key but is
    // read by the same LoadFromLocal call.
    PlayerPrefs::SetString("player_data", R"({"level":3})");
    PlayerPrefs::SetString("idiom", R"(["一丝不苟","万马奔腾"])");
    me().LoadFromLocal();
    EXPECT_EQ(me().level, 3);
    EXPECT_TRUE(me().wives.empty());
    EXPECT_EQ(me().collectIdiom.size(), 2u);
}

class DamagedSaveTest : public PlayerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedSaveTest, KeepsTheTextAsideAndTheMembersBeforeTheDamage) {
    PlayerPrefs::SetString("player_data", GetParam());
    engine::LogCapture log;
    me().LoadFromLocal();
    EXPECT_FALSE(me().hasHandled) << "treated as no saved record";
    // Only one text contains this word. It parses, so level 7 is applied before energy stops the
    // read. The others give no usable member: the cut-off text also names level 7, yet it does not
    // parse and level stays at the 1 from Init.
    const bool typeError = std::string(GetParam()).find("full") != std::string::npos;
    EXPECT_EQ(me().level, typeError ? 7 : 1) << "a member of the wrong type stops after the earlier ones";
    // 10 is the value from Init, so neither the mistyped energy nor a zero has replaced it.
    EXPECT_EQ(me().energy, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "player_data"));
    EXPECT_EQ(OnDisk("player_data.damaged"), GetParam());
    me().SaveToLocal();
    EXPECT_EQ(OnDisk("player_data.damaged"), GetParam()) << "never overwritten by the next save";
}

// The texts cover a cut-off object, a member of the wrong type, valid JSON that is not an object,
// and 100000 nested brackets, which a reader recursing once per bracket could answer with a stack
// overflow.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedSaveTest,
                         ::testing::Values(R"({"level":7,"uid":)", R"({"level":7,"energy":"full","tipCnt":5})", "[]",
                                           "{\"wives\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
                                           "null"));

TEST_F(PlayerTest, ADataFolderThatCannotBeWrittenIsLoggedAndToldOnce) {
    std::vector<std::string> toasts;
    RuleHooks::Instance().showToast.Substitute([&](const std::string& text, int) { toasts.push_back(text); });
    // A folder where the store writes its new file: every save fails, as on a read-only disk.
    auto tmp = PlayerPrefs::Get().file();
    tmp += ".tmp";
    std::filesystem::create_directories(tmp);
    engine::LogCapture log;
    // Each call stores the offline list, so two saves fail here while one toast is expected.
    SyncLocal::RecordIdiom("一丝不苟");
    SyncLocal::RecordIdiom("万马奔腾");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be saved"));
    EXPECT_EQ(toasts, std::vector<std::string>{SavedText::SaveFailedToast}) << "told once, not at every save";

    // A damaged text is not claimed to be kept aside while the store cannot be saved.
    PlayerPrefs::SetString("idiom", "{oops");
    log.Clear();
    // The copy can only be made in memory at this point. The log has to say so, or a reader would
    // look for a text that is not in the file.
    me().LoadFromLocal();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "kept aside"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not on disk yet"));
    // With the folder gone the store can write again, and the Save inside OnDisk is the one that
    // carries the copy out.
    std::filesystem::remove_all(tmp);
    EXPECT_EQ(OnDisk("idiom.damaged"), "{oops") << "the copy goes out with the next save";
}

TEST_F(PlayerTest, TwoDamagedTextsKeepBothAside) {
    PlayerPrefs::SetString("idiom", "[1,2]");
    me().LoadFromLocal();
    // A second, different damage under the same key takes the next free name. Writing to the first
    // name again would lose the earlier text.
    PlayerPrefs::SetString("idiom", "{oops");
    me().LoadFromLocal();
    EXPECT_TRUE(me().collectIdiom.empty());
    EXPECT_EQ(OnDisk("idiom.damaged"), "[1,2]");
    EXPECT_EQ(OnDisk("idiom.damaged.2"), "{oops");
}

// The extremes a save or a reply can hold, and what the record keeps of them.
TEST_F(PlayerTest, NumbersOutsideTheirMeaningAreBroughtBackFromSavesAndReplies) {
    constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    Json copies = Json::array();
    // The 5000 copies of 3, the unknown id and the final 1 must shrink to {3, 1}: the order of
    // first appearance is kept and the list cannot grow with repeats.
    for (int i = 0; i < 5000; ++i)
        copies.push_back(3);
    copies.push_back(999999); // no such retainer
    copies.push_back(1);
    // Each number lies at an end of its type, far outside its meaning. Too low goes to the lowest
    // allowed value, such as houseLvl to 1 and energy to 0. Too high goes to the highest, such as
    // roleLvl to the number of role names.
    const Json record = {{"level", kIntMax},     {"energy", kIntMin},  {"tipCnt", kIntMax},
                         {"roleLvl", kIntMax},   {"houseLvl", kIntMin}, {"marryCnt", kIntMin},
                         {"loginAt", kMin},      {"createAt", kMax},   {"lastUEnergyT", kMax},
                         {"lastQuesT", kMin},    {"membership", kMax}, {"dayStartLvl", kIntMin},
                         {"usedServerTipCnt", kIntMax}, {"wives", copies}};
    auto& config = ConfigMgr::Instance();
    const int roles = static_cast<int>(config.GetRoleNames().size());
    // The same record goes in by both ways, so a correction made for saves but not for replies
    // would fail the second pass.
    for (const char* from : {"save", "reply"}) {
        SCOPED_TRACE(from);
        // Without a fresh Init the second pass could succeed on values left by the first.
        me().Init();
        if (std::string_view(from) == "save") {
            PlayerPrefs::SetString("player_data", record.dump());
            me().LoadFromLocal();
        } else {
            ASSERT_TRUE(me().ParseUserData(record));
        }
        // The exact level depends on the tables, so the check is that the level has a question
        // row.
        EXPECT_NE(config.GetQuestionConfByLvl(me().level), nullptr) << "a level there is: " << me().level;
        EXPECT_EQ(me().energy, 0);
        EXPECT_EQ(me().tipCnt, ConstVal::CountInifinite);
        EXPECT_EQ(me().roleLvl, roles);
        EXPECT_EQ(me().houseLvl, 1);
        EXPECT_EQ(me().marryCnt, 0);
        EXPECT_EQ(me().dayStartLvl, 1);
        EXPECT_EQ(me().loginAt, 0);
        EXPECT_EQ(me().lastQuesT, 0);
        // Times too far ahead are cut to one latest time, while the negative ones checked above
        // become 0.
        for (int64_t t : {me().createAt, me().lastUEnergyT, me().membership})
            EXPECT_EQ(t, TimeUtil::kLatestTime);
        EXPECT_EQ(me().wives, (std::vector<int>{3, 1})) << "each known retainer once";

        // The rules work on what is left without overflowing (the sanitizer build aborts on one).
        me().UpdateEnergy();
        me().findNextLevelUpState();
        me().FindNextLevelUpConf();
        me().CanPlayerUpgradeStatus();
        // Passing the current level takes the path that moves the record on. A lower number would
        // count as a replay and change nothing.
        me().PassRound(me().level);
        EXPECT_GE(me().level, 1);
    }
}

class LoginDataTest : public datatest::ServerTest {
protected:
    LoginDataTest() {
        EXPECT_TRUE(Await(ConfigMgr::Instance().Init()));
        me().Init();
    }
    PlayerData& me() { return PlayerData::Instance(); }
    // Sends a real login request to the test server and returns the data part of its reply, so
    // ParseUserData works on JSON that has been through the whole request path.
    Json Login() {
        Requets::BasicLogin login;
        login.userId = "device-1";
        auto sent = login.Send();
        auto ctx = Await(sent->WaitForResponseAsync());
        EXPECT_EQ(ctx->code, 0);
        return ctx->response["data"];
    }
};

TEST_F(LoginDataTest, ParseUserDataAppliesTheServerRecordAndItsConfiguration) {
    Json user = server.User();
    user["level"] = 12;
    // Both values lie below 1. The listener further down catches the 0 before it is corrected.
    user["roleLvl"] = 0;
    user["houseLvl"] = -2;
    user["usedServerTipCnt"] = 4;
    user["wives"] = {3, 1};
    // Only the inner typo object is expected at the hook, not the activityData around it.
    user["activityData"] = {{"typo", {{"remainCount", 2}}}};
    server.SetUser(user);
    server.SetEConf(Json{{"topLvl", 380}, {"challStart", 8}, {"board", {{"timeLeft", 60}}}});
    me().wives = {9, 9, 9};
    me().finishScore = 77;

    std::vector<std::string> calls;
    auto& hooks = ModeHooks::Instance();
    // The hooks and the listener must be set before the login is parsed, since ParseUserData calls
    // them while it runs.
    hooks.challengeConfigOpen = [&](bool open) { calls.push_back(open ? "open" : "closed"); };
    hooks.challengeConfigOpenHour = [&](int s, int e) {
        calls.push_back(std::to_string(s) + "-" + std::to_string(e));
    };
    hooks.parseActivityData = [&](const Json& typo) { calls.push_back("typo " + typo.dump()); };
    // Starting at -1 tells a listener that saw rank 0 apart from one that never ran.
    int levelSeenByListener = 0, roleSeen = -1;
    GameGlobal::Instance().EventManager().OnUserDataChange.AddListener([&] {
        levelSeenByListener = me().level;
        roleSeen = me().roleLvl;
    });

    EXPECT_TRUE(me().ParseUserData(Login()));
    EXPECT_EQ(me().uid, 7);
    EXPECT_EQ(me().name, std::optional<std::string>("测试玩家"));
    EXPECT_EQ(me().level, 12);
    EXPECT_EQ(me().loginAt, 1798761600);
    EXPECT_EQ(me().wives, (std::vector<int>{3, 1})) << "replaced whole";
    // The reply said 4, but this count stands at 0 once a user object has been applied.
    EXPECT_EQ(me().usedServerTipCnt, 0);
    EXPECT_EQ(me().roleLvl, 1);
    EXPECT_EQ(me().houseLvl, 1);
    EXPECT_EQ(me().finishScore, 77) << "not a saved field: never read from a user object";
    EXPECT_TRUE(me().hasHandled);
    EXPECT_EQ(levelSeenByListener, 12);
    EXPECT_EQ(roleSeen, 0) << "listeners see the values before the corrections";
    EXPECT_EQ(calls, (std::vector<std::string>{"open", R"(typo {"remainCount":2})"}))
        << "challOpen absent opens; challStart without challEnd leaves the hours";

    // topLvl and the board time come from the reply. maxE was not in it and keeps its default of
    // 8, which a replacement of the whole configuration would have lost.
    auto* conf = ConfigMgr::Instance().GetOnlineConf();
    EXPECT_EQ(conf->topLvl, 380) << "merged over the defaults";
    EXPECT_EQ(conf->maxE, 8);
    EXPECT_EQ(conf->board.timeLeft(), 60);
    // The values came from the server, so marking them as changed would ask for them to be sent
    // straight back.
    EXPECT_FALSE(SyncLocal::DataChanged()) << "applying does not mark the record changed";
}

TEST_F(LoginDataTest, AMemberOfTheWrongTypeStopsTheUserObjectWithTheEarlierMembersKept) {
    me().level = 3;
    int events = 0;
    GameGlobal::Instance().EventManager().OnUserDataChange.AddListener([&] { ++events; });
    engine::LogCapture log;

    // The order of the members decides the outcome: level stands before the mistyped energy and is
    // applied, tipCnt stands after it and is not.
    Json user = server.User(); // uid, name, ..., level, round, energy, tipCnt, ...
    user["level"] = 12;
    user["energy"] = "lots";
    user["tipCnt"] = 9;
    server.SetUser(user);
    server.SetEConf(Json{{"topLvl", 10}});
    EXPECT_FALSE(me().ParseUserData(Login()));
    EXPECT_EQ(me().uid, 7) << "one mistyped member no longer leaves the login unapplied";
    EXPECT_EQ(me().level, 12);
    EXPECT_EQ(me().energy, 10) << "the wrong member itself is not applied";
    EXPECT_EQ(me().tipCnt, 0) << "nor the members after it";
    EXPECT_EQ(ConfigMgr::Instance().GetOnlineConf()->topLvl, 7200) << "eConf comes after the stop";
    EXPECT_FALSE(me().hasHandled);
    // The event is raised although the parse failed, because uid and level did change and
    // listeners have to show them.
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "energy"));

    // eConf stands where it is in the object: a wrong member inside it stops its merge and the
    // user members after it, keeping what came before in both.
    Json inOrder = Json::object();
    inOrder["uid"] = 8;
    inOrder["eConf"] = Json{{"topLvl", 10}, {"maxE", "lots"}, {"comboStart", 99}};
    inOrder["level"] = 40;
    EXPECT_FALSE(me().ParseUserData(inOrder));
    EXPECT_EQ(me().uid, 8);
    EXPECT_EQ(ConfigMgr::Instance().GetOnlineConf()->topLvl, 10);
    EXPECT_NE(ConfigMgr::Instance().GetOnlineConf()->comboStart, 99);
    EXPECT_EQ(me().level, 12);

    // uid comes first and is text instead of a number, so the level 50 behind it is not read
    // either.
    server.SetUser(Json{{"uid", "7"}, {"level", 50}});
    EXPECT_FALSE(me().ParseUserData(Login())) << "a first member of the wrong type applies nothing";
    EXPECT_EQ(me().level, 12);
    // The object with the damaged eConf added the second event, as its uid was applied. The login
    // that applied nothing adds none.
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(me().ParseUserData(Json()));
}

TEST_F(LoginDataTest, PushSendsTheRecordAndTheServerKeepsIt) {
    me().level = 30;
    me().wives = {4, 2};
    me().tipCnt = 6;
    JudgeSyncState judge{2, 1798760000, 1};
    // The push takes the account id, the record and the judge state together. The second judge
    // value is the one that arrives as typoLastAt.
    Requets::SyncUser push(InitMark::Instance().userId, me(), judge);
    auto ctx = Await(push.Send()->WaitForResponseAsync());
    EXPECT_EQ(ctx->code, 0);
    auto got = server.Received("game/sync/user");
    ASSERT_EQ(got.size(), 1u);
    // The request carries the list as comma-separated text, and the rank travels under another
    // name than in the record.
    EXPECT_EQ(got[0].Field("wives"), "4,2");
    EXPECT_EQ(got[0].Field("roleLevel"), "1");
    EXPECT_EQ(got[0].Field("typoLastAt"), "1798760000");
    EXPECT_EQ(server.User()["level"], 30);
    EXPECT_EQ(server.User()["tipCnt"], 6);
}

class SyncLocalTest : public PlayerTest {};

// An addition and a deletion of the same idiom cancel out in either order, which leaves nothing to
// send at the next sync.
TEST_F(SyncLocalTest, OfflineBookChangesCancelEachOther) {
    SyncLocal::RecordIdiom("一丝不苟");
    SyncLocal::DelIdiom("一丝不苟");
    EXPECT_TRUE(SyncLocal::Record().empty());
    EXPECT_TRUE(SyncLocal::Del().empty());
    // The emptied list has to be stored as well, or the cancelled addition would come back after a
    // restart.
    EXPECT_EQ(OnDisk("recordIdiom"), "[]");
    SyncLocal::DelIdiom("万马奔腾");
    SyncLocal::RecordIdiom("万马奔腾");
    EXPECT_TRUE(SyncLocal::Del().empty());
    EXPECT_TRUE(SyncLocal::Record().empty());
    SyncLocal::RecordIdiom("马到成功");
    // A marker in place of the stored list shows whether the second call writes, since a write
    // would replace it.
    PlayerPrefs::SetString("recordIdiom", "marker");
    SyncLocal::RecordIdiom("马到成功");
    EXPECT_EQ(PlayerPrefs::GetString("recordIdiom"), "marker") << "a second addition writes nothing";
    // The result tells whether the idiom was new to the list, so true comes once per idiom.
    EXPECT_TRUE(SyncLocal::AddReportIdioms("马到成功"));
    EXPECT_FALSE(SyncLocal::AddReportIdioms("马到成功"));
    EXPECT_EQ(OnDisk("reportIdioms"), R"(["马到成功"])");
}

TEST_F(SyncLocalTest, TheGateStopsTheFlagCompletely) {
    int raised = 0;
    GameGlobal::Instance().EventManager().OnLocalDataChanged.AddListener([&] { ++raised; });
    SyncLocal::SetDataChanged(true);
    EXPECT_TRUE(SyncLocal::DataChanged());
    EXPECT_EQ(raised, 1);
    // The flag is lowered while the gate is still open, so a raised flag after the next step could
    // only come from a call made with the gate closed.
    SyncLocal::SetDataChanged(false);
    SyncLocal::Instance().dataChangeOpen = false;
    engine::LogCapture log;
    SyncLocal::SetDataChanged(true);
    EXPECT_FALSE(SyncLocal::DataChanged());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.messages().empty());
    SyncLocal::Instance().dataChangeOpen = true;
    // A stored time difference that is not a number reads as 0 and does not fail.
    PlayerPrefs::SetString("timeDiff", "abc");
    EXPECT_EQ(SyncLocal::TimeDiff(), 0);
}

TEST_F(SyncLocalTest, ChangeListsMarkOnlyRealChanges) {
    RecordChangeList<int> list;
    RecordChangeField<int> field(3);
    // Reads the flag and lowers it again, so each check sees only the step just before it.
    auto changed = [] {
        bool was = SyncLocal::DataChanged();
        SyncLocal::SetDataChanged(false);
        return was;
    };
    field.SetValue(3);
    EXPECT_FALSE(changed());
    field.SetValue(4);
    EXPECT_TRUE(changed());
    list.Add(1);
    EXPECT_TRUE(changed());
    EXPECT_FALSE(list.Remove(9));
    EXPECT_FALSE(changed());
    // The result is the number of items removed. The list holds only 1, so nothing matches and
    // nothing is marked.
    EXPECT_EQ(list.RemoveAll([](int v) { return v > 5; }), 0);
    EXPECT_FALSE(changed());
    list.Plain().push_back(2);
    EXPECT_FALSE(changed()) << "the plain list marks nothing";
    // The list holds 1 and 2 here. A count of 10 reaches past the end and is cut to those two
    // items, and their removal marks the record.
    list.RemoveRange(0, 10);
    EXPECT_TRUE(changed());
    EXPECT_EQ(list.size(), 0u);
    // Both lists are empty at this point, so the comparison goes by which list it is and not by
    // the items in it.
    RecordChangeList<int> twin;
    EXPECT_TRUE(list.Equals(list));
    EXPECT_FALSE(list.Equals(twin)) << "the same items, another list";
}

TEST_F(SyncLocalTest, EarlierEditionImportsRunOnceOnIosOnly) {
    // The refused call must not use up the single import, because the iOS call below still has to
    // work.
    SyncLocal::LoadNativeEditionLocalData(me(), R"({"level":9})");
    EXPECT_EQ(me().level, 1) << "not on this platform";
    InitMark::Instance().platform = "iOS";
    // The retainers arrive as comma-separated text here, unlike the array in the web save. Of 3,
    // 999, x and 5, only 3 and 5 remain.
    SyncLocal::LoadNativeEditionLocalData(me(), R"({"level":9,"roleLvl":3,"wives":"3,999,x,5"})");
    EXPECT_EQ(me().level, 9);
    EXPECT_EQ(me().roleLvl, 3);
    EXPECT_EQ(me().wives, (std::vector<int>{3, 5})) << "ids without a row and non-numbers dropped";
    EXPECT_TRUE(me().hasHandled);
    EXPECT_FALSE(SyncLocal::DataChanged());
    SyncLocal::LoadNativeEditionLocalData(me(), R"({"level":20})");
    EXPECT_EQ(me().level, 9) << "once";

    // The marker is set although there is nothing to import. This is why the complete save that
    // follows is refused.
    SyncLocal::LoadWebLocalData(me(), R"({"userData":"undefined"})");
    EXPECT_EQ(PlayerPrefs::GetInt("webLoaded"), 1);
    const char* full =
        R"({"userData":{"m_nLevel":50,"m_nRound":1,"m_nRoleLvl":4,"m_nHouseLvl":2,"m_nEnergy":7,
        "m_nLastRecoverT":100,"m_nNextWifeId":6,"m_nMarryCnt":2,"m_nServerTipCnt":5,"usedServerTipCnt":1,
        "isAuth":true,"m_arrWives":[2,6]},"timeDiff":"30"})";
    SyncLocal::LoadWebLocalData(me(), full);
    EXPECT_EQ(me().level, 9) << "the flag was stored before the undefined data: never again";

    // Removing the marker allows one more attempt. It is done again below, since the incomplete
    // save uses up its attempt too.
    PlayerPrefs::DeleteKey("webLoaded");
    std::string missing = full;
    // 14 is the length of the member with its quotes, colon and comma, so the text stays valid
    // JSON and lacks just isAuth.
    missing.replace(missing.find("\"isAuth\":true,"), 14, "");
    SyncLocal::LoadWebLocalData(me(), missing);
    EXPECT_EQ(me().level, 9) << "a save lacking a member imports nothing";
    PlayerPrefs::DeleteKey("webLoaded");
    SyncLocal::LoadWebLocalData(me(), full);
    EXPECT_EQ(me().level, 50);
    EXPECT_EQ(me().wives, (std::vector<int>{2, 6}));
    EXPECT_TRUE(me().isAuth);
    // The web import marks the record as changed, while the iOS import above left the flag down.
    EXPECT_TRUE(SyncLocal::DataChanged());
    // The save holds the difference as the text "30", and it is read back as a number.
    EXPECT_EQ(SyncLocal::TimeDiff(), 30);
}

} // namespace
