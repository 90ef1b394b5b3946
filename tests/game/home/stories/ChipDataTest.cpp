/*
 * Tests the player's story chips: how they are saved and loaded, revealed and reported, replaced
 * by the server's copy and turned into energy when a story is finished. The fixture can drop its
 * runtime and start another over the same folder, so after a restart only what reached the disk is
 * left. A reveal takes two calls in order: getRewardChipIdx moves the chip from NextChip to
 * CurrentChip, then receiveChipRwd counts it, reports it and stores the next chip from the reply.
 * A chip's id is its story times ten plus its place from 1 to 4, so 12 is the second chip of story
 * 1.
 */
#include "game/home/stories/ChipData.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetRuntime.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/PlayerData.h"

#include "host/EventAnalytics.h"
#include "host/RecordingSink.h"

#include "tests/support/Await.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::PlayerPrefs;
using game::ChipData;
using game::Json;
using testsupport::Await;
using testsupport::Fault;

// A process that can be restarted over the same data folder, talking to the fake server.
class ChipDataTest : public ::testing::Test {
protected:
    ChipDataTest() { Start(); }
    ~ChipDataTest() override {
        // Replies held back by a hang fault are let go before the runtime is torn down, since a
        // test may end with a request still open.
        for (int i = 0; i < 8; ++i)
            server.Release();
        rt_.reset();
    }

    // A new process: nothing of the last one but what reached the disk.
    void Start(bool online = true) {
        // The old runtime must be gone before the new one is built. Assigning straight from
        // make_unique would construct the second while the first was still alive.
        rt_.reset();
        engine::RuntimeOptions o;
        o.dataDir = dir_.path() / "data";
        o.cacheDir = dir_.path() / "cache";
        // A fixed seed makes random choices repeat from run to run.
        o.randomSeed = 7;
        rt_ = std::make_unique<engine::Runtime>(o);
        engine::UseFolderAssets(IC_PROJECT_ROOT);
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = online;
        auto& me = game::PlayerData::Instance();
        me.uid = 42;
        // Level 30 is above the level 6 that syncing needs, and the 5 energy is the base for the
        // reward sum checked later. Both are set again at every start.
        me.level = 30;
        me.energy = 5;
        game::TrackUtil::EventSdk().SetSink(analytics);
    }
    // Unlike Start, this also loads the saved chips. The constructor calls only Start, so a test
    // begins with unloaded start values. Callers use the reference returned here after a restart
    // instead of one taken before it.
    ChipData& Restart(bool online = true) {
        Start(online);
        ChipData::Instance().LoadFromLocal();
        return ChipData::Instance();
    }
    void RunFrames(int n) { rt_->RunFrames(n); }
    // Fires of a named event from now on.
    std::shared_ptr<int> Count(const char* name) {
        // The handler shares ownership of the counter, so it can still count after this function
        // has returned. The event handle is kept for as long as the fixture lives.
        auto n = std::make_shared<int>(0);
        handles_.push_back(game::MakeEventHandle([n](const std::any&) { ++*n; }));
        game::GameGlobal::Instance().EventManager().RegisterEvent(name, handles_.back());
        return n;
    }

    testsupport::FakeGameServer server;
    std::shared_ptr<host::RecordingSink> analytics = std::make_shared<host::RecordingSink>();

private:
    testsupport::TempDir dir_;
    std::unique_ptr<engine::Runtime> rt_;
    std::vector<game::GameEventHandle> handles_;
};

TEST_F(ChipDataTest, SavedFormListsEachCopyAndLoadsBackAfterARestart) {
    auto& chips = ChipData::Instance();
    chips.HasGotChips = {{11, 1}, {12, 2}};
    chips.GotRewordIdioms = {5};
    chips.NextChip = 13;
    chips.saveChipInfo();
    chips.addNewGotChip(31, false);
    chips.addNewGotChip(32, false);
    // The whole text is compared, so a change of format shows up here before it makes existing
    // saves unreadable. Counts are written as repeated ids: two copies of 12 become 12,12. The
    // newly got chips have their own key, so they can be cleared without touching this record.
    EXPECT_EQ(PlayerPrefs::GetString("chip_info"), R"({"nextChip":13,"remainingChip":0,"rewardIdiom":[5],"got":[11,12,12]})");
    EXPECT_EQ(PlayerPrefs::GetString("new_chip"), "[31,32]");

    auto& loaded = Restart();
    EXPECT_EQ(loaded.getChipCnt(1, 2), 2);
    EXPECT_EQ(loaded.getChipCntByIdx(11), 1);
    EXPECT_EQ(loaded.getChipCntByIdx(14), 0);
    EXPECT_TRUE(loaded.hasIdiomRewarded(5));
    EXPECT_EQ(loaded.NextChip, 13);
    EXPECT_EQ(loaded.NewGetChipList, (std::set<int>{31, 32}));

    loaded.CleanNewGotChip();
    EXPECT_EQ(PlayerPrefs::GetString("new_chip"), "");
    EXPECT_TRUE(Restart().NewGetChipList.empty());
}

TEST_F(ChipDataTest, ASaveThatCannotBeReadLeavesTheStartValues) {
    for (const char* text : {"", "{not json", R"({"nextChip":"x","got":{"11":1}})", R"({"remainingChip":7})"}) {
        PlayerPrefs::SetString("chip_info", text);
        // Saved explicitly because the restart that follows keeps only what is on disk.
        PlayerPrefs::Save();
        auto& chips = Restart();
        EXPECT_TRUE(chips.HasGotChips.empty()) << text;
        EXPECT_TRUE(chips.GotRewordIdioms.empty()) << text;
        EXPECT_EQ(chips.NextChip, 0) << text;
    }
}

TEST_F(ChipDataTest, TakingTheRewardChip) {
    struct Case {
        // NextChip wins when both are set, CurrentChip is the fallback, and 0 means there is
        // nothing to take. The case {0, 21, 21} is a chip taken earlier but not yet received:
        // asking again gives the same chip, so it is not lost.
        int next, current, taken;
    } cases[] = {{43, 0, 43}, {0, 21, 21}, {43, 21, 43}, {0, 0, 0}};
    for (auto c : cases) {
        auto& chips = Restart();
        chips.NextChip = c.next;
        chips.CurrentChip = c.current;
        EXPECT_EQ(chips.getRewardChipIdx(), c.taken);
        EXPECT_EQ(chips.NextChip, 0);
        EXPECT_EQ(chips.CurrentChip, c.taken);
    }
    // Nothing to take: nothing is recorded or reported.
    EXPECT_FALSE(Await(ChipData::Instance().receiveChipRwd()));
    EXPECT_TRUE(ChipData::Instance().HasGotChips.empty());
    // Nothing was sent during the whole test, so taking a chip does not contact the server either;
    // only receiving one does.
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

// However the report goes, the revealed chip is counted once and never offered again after a restart.
TEST_F(ChipDataTest, ARevealedChipIsCountedOnceOnEveryPath) {
    enum class Path { Offline, Answered, Refused, Http500, CutOffMidway };
    for (Path path : {Path::Offline, Path::Answered, Path::Refused, Path::Http500, Path::CutOffMidway}) {
        SCOPED_TRACE(static_cast<int>(path));
        server.ClearFaults();
        server.SetErrcode("game/chall/chip", path == Path::Refused ? 9 : 0);
        if (path == Path::Http500) server.SetFault("game/chall/chip", Fault::Http500);
        if (path == Path::CutOffMidway) server.SetFault("game/chall/chip", Fault::Hang);
        // The server's own record still offers 22 and lists no chips. Had it replaced the local
        // one, the count of 2 and the spent reveal checked below would be gone.
        server.SetChipInfo({{"nextChip", 22}, {"remainingChip", 0}, {"rewardIdiom", Json::array()}, {"got", Json::object()}});
        server.SetNextChips({23});
        // The server keeps its request log through all five passes, so each pass counts only what
        // it added.
        size_t sentBefore = server.Received("game/chall/chip").size();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();

        auto& chips = Restart(path != Path::Offline);
        // One copy is already held, so the right total is 2: a lost chip would leave 1 and one
        // counted twice would give 3.
        chips.HasGotChips = {{22, 1}};
        chips.NextChip = 22;
        ASSERT_EQ(chips.getRewardChipIdx(), 22);
        auto reveal = chips.receiveChipRwd();
        if (path == Path::CutOffMidway) {
            // The process ends while the report is on its way.
            RunFrames(20);
            EXPECT_FALSE(reveal.IsCompleted());
        } else {
            EXPECT_TRUE(Await(std::move(reveal)));
            EXPECT_EQ(chips.getChipCntByIdx(22), 2);
            EXPECT_EQ(chips.CurrentChip, 0);
            EXPECT_TRUE(chips.isNewGotChip(22));
        }
        size_t sent = server.Received("game/chall/chip").size() - sentBefore;
        EXPECT_EQ(sent, path == Path::Offline ? 0u : 1u);

        // Restarting offline shows what the disk alone holds. In the cut-off pass no reply ever
        // came, so a count of 2 proves that the chip was saved before the answer. Only the
        // answered pass has a next chip, the 23 from the reply; the other four have 0.
        auto& after = Restart(false);
        EXPECT_EQ(after.getChipCntByIdx(22), 2);
        EXPECT_EQ(after.CurrentChip, 0);
        EXPECT_EQ(after.getRewardChipIdx(), path == Path::Answered ? 23 : 0) << "nothing to reveal again";
        EXPECT_TRUE(after.isNewGotChip(22));
    }
    server.Release();
}

TEST_F(ChipDataTest, AnAnsweredReportSetsTheUserProperties) {
    auto& chips = ChipData::Instance();
    // Stories 1 and 12 finished, story 3 claimed with no chips: only ids 1 to 10 count as stories.
    chips.HasGotChips = {{11, 1}, {12, 1}, {13, 1}, {121, 1}, {122, 1}, {123, 1}, {124, 1}};
    chips.GotRewordIdioms = {3};
    chips.NextChip = 14;
    // This takes chip 14, the one story 1 still lacks; receiving it below completes the story.
    chips.getRewardChipIdx();
    server.SetNextChips({21});
    EXPECT_TRUE(Await(chips.receiveChipRwd()));
    auto sent = server.Received("game/chall/chip");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("uid"), "42");
    EXPECT_EQ(chips.NextChip, 21);
    ASSERT_FALSE(analytics->records.empty());
    const Json& last = analytics->records.back();
    EXPECT_EQ(last["type"], "user_set");
    // Two stories: 1, completed by chip 14, and 3, which was claimed; 12 is past the range. Chips
    // have no such limit, so the seven held plus the new one make 8, the four of story 12
    // included.
    EXPECT_EQ(last["properties"], (Json{{"collect_idiom", 2}, {"collect_chip", 8}}));
}

TEST_F(ChipDataTest, TheServerCopyReplacesOursFromLevelSix) {
    server.SetChipInfo({{"nextChip", 33},
                        {"remainingChip", 0},
                        {"rewardIdiom", {2}},
                        {"got", {{"11", 1}, {"12", 3}, {"x9", 1}, {"15", 1}, {"13", 1000000000}}}});
    auto changed = Count(game::GameDefines::EventNames::CHIP_CNT_CHANGE);
    auto& chips = ChipData::Instance();
    chips.HasGotChips = {{41, 1}};

    game::PlayerData::Instance().level = 5;
    Await(chips.SyncChipInfo());
    EXPECT_EQ(server.Received("game/chall/chipInfo").size(), 0u) << "below level 6";

    game::PlayerData::Instance().level = 6;
    server.SetFault("game/chall/chipInfo", Fault::Http500);
    Await(chips.SyncChipInfo());
    EXPECT_EQ(chips.HasGotChips, (std::map<int, int>{{41, 1}})) << "a failure changes nothing";
    EXPECT_EQ(*changed, 0);

    server.ClearFaults();
    Await(chips.SyncChipInfo());
    EXPECT_EQ(server.Received("game/chall/chipInfo").back().Field("uid"), "42");
    // Keys that are no chip are passed over; a count past reason is cut.
    EXPECT_EQ(chips.HasGotChips, (std::map<int, int>{{11, 1}, {12, 3}, {13, ChipData::MaxCopies}}));
    EXPECT_EQ(chips.NextChip, 33);
    // Story 2 has no chips in this copy; its entry in rewardIdiom alone makes it finished.
    EXPECT_TRUE(chips.HasIdiomFinished(2));
    EXPECT_EQ(*changed, 1);
    EXPECT_EQ(Restart().getChipCntByIdx(13), ChipData::MaxCopies) << "saved";
}

TEST_F(ChipDataTest, AFinishedStoryPaysItsEnergyOnce) {
    auto& chips = ChipData::Instance();
    // Story 3 has all four chips, the spare copy of 32 making no difference, while story 4 has
    // only its first.
    chips.HasGotChips = {{31, 1}, {32, 2}, {33, 1}, {34, 1}, {41, 1}};
    EXPECT_FALSE(Await(chips.getIdiomReward(4))) << "not finished";
    EXPECT_TRUE(Await(chips.getIdiomReward(3)));
    EXPECT_FALSE(Await(chips.getIdiomReward(3)));
    // The 5 energy from the start plus 10 for the story. The refused second claim adds nothing and
    // sends no second request.
    EXPECT_EQ(game::PlayerData::Instance().energy, 15);
    auto sent = server.Received("game/chall/storyReward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("sid"), "3");

    // Claimed once, offline, and restarted: still claimed, and finished without its chips.
    auto& after = Restart(false);
    EXPECT_TRUE(after.hasIdiomRewarded(3));
    after.HasGotChips.clear();
    EXPECT_TRUE(after.HasIdiomFinished(3));
    EXPECT_FALSE(Await(after.getIdiomReward(3)));
}

TEST_F(ChipDataTest, ChallengeStartAndTheEarlierEditionReplaceTheStateUnsaved) {
    auto& chips = ChipData::Instance();
    // Null is accepted, for a challenge that starts without chip data.
    chips.LoadFromChallengeData(nullptr);
    Json start = {{"nextChip", 52}, {"remainingChip", 0}, {"rewardIdiom", {1}}, {"got", {{"51", 2}}}};
    chips.LoadFromChallengeData(&start);
    EXPECT_EQ(chips.getChipCntByIdx(51), 2);
    EXPECT_EQ(chips.NextChip, 52);

    game::ModeHooks::Instance().importWebChipInfo(
        Json{{"remainingChip", 61}, {"got", {61, 62, 62}}, {"rewardIdiom", {7}}});
    EXPECT_EQ(chips.CurrentChip, 61);
    EXPECT_EQ(chips.NextChip, 52) << "kept when absent";
    EXPECT_EQ(chips.HasGotChips, (std::map<int, int>{{61, 1}, {62, 2}}));
    EXPECT_EQ(chips.GotRewordIdioms, (std::set<int>{7}));
    EXPECT_EQ(PlayerPrefs::GetString("chip_info"), "");
}

} // namespace
