// The judge model's rules: the day reset, the login record, wrong answers, what a run may be
// played from, the off-line draw and the local save.

#include "game/modes/judge/JudgeComponents.h"
#include "game/modes/judge/JudgeData.h"

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/Table.h"
#include "game/data/player/ModeHooks.h"
#include "game/home/HomeModes.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::ConfJudge;
using game::JudgeData;

ConfJudge Q(int id, std::string idiom, int idx, std::string typo) {
    ConfJudge q;
    q.id = id;
    q.idiom = std::move(idiom);
    q.idx = idx;
    q.typo = std::move(typo);
    return q;
}

class JudgeDataTest : public testsupport::RuntimeTest {
protected:
    JudgeDataTest() { game::InstallJudgeMode(); }
    int64_t now() { return game::TimeUtil::ServerTime(); }
    void Save(const std::string& text) { engine::PlayerPrefs::SetString(JudgeData::SaveKey, text); }
};

TEST_F(JudgeDataTest, TheLoadGivesThreeChancesOnANewDayOnly) {
    const int64_t today = now();
    struct Case {
        const char* what;
        std::string save; // none: no save at all
        int chances;
    } cases[] = {
        {"first start, no save", "", 3},
        {"last run yesterday, none left", R"({"m_nChances":0,"LastTime":)" + std::to_string(today - 86400) + "}", 3},
        {"last run earlier today, one left", R"({"m_nChances":1,"LastTime":)" + std::to_string(today - 60) + "}", 1},
        {"none left today", R"({"m_nChances":0,"LastTime":)" + std::to_string(today) + "}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt().ResetSingleton<JudgeData>();
        engine::PlayerPrefs::DeleteKey(JudgeData::SaveKey);
        if (!c.save.empty()) Save(c.save);
        game::ModeHooks::Instance().loadJudgeState();
        EXPECT_EQ(JudgeData::Ins().RemainChances, c.chances);
        EXPECT_EQ(game::HomeModes::Instance().judgeRemainChances(), c.chances);
    }
}

TEST_F(JudgeDataTest, ADamagedSaveIsSetAsideAndThePlayerStartsFresh) {
    Save("{not json");
    JudgeData::Ins().loadJudgeState();
    EXPECT_EQ(JudgeData::Ins().RemainChances, 3);
    EXPECT_EQ(JudgeData::Ins().StartTime, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(JudgeData::SaveKey) + ".damaged", ""), "{not json");
}

TEST_F(JudgeDataTest, TheSaveKeepsARunAcrossALoad) {
    auto& d = JudgeData::Ins();
    d.RemainChances = 2;
    d.StartTime = d.LastTime = now();
    d.CurrentQuestions = {Q(7, "画蛇添足", 4, "促")};
    d.CorrectCnt = 1;
    d.recordErrorIdx(7);
    d.saveJudgeState();
    const std::string saved = engine::PlayerPrefs::GetString(JudgeData::SaveKey, "");
    EXPECT_EQ(saved.find("\"m_nChances\":2,\"StartTime\":"), 1u) << saved;
    EXPECT_NE(saved.find("\"m_arrQuestion\":[{\"id\":7,\"idiom\":\"画蛇添足\",\"idx\":4"), std::string::npos) << saved;
    const int64_t started = d.StartTime;
    rt().ResetSingleton<JudgeData>();
    auto& loaded = JudgeData::Ins();
    loaded.loadJudgeState();
    EXPECT_EQ(loaded.RemainChances, 2);
    EXPECT_EQ(loaded.StartTime, started);
    ASSERT_EQ(loaded.CurrentQuestions.size(), 1u);
    EXPECT_EQ(loaded.CurrentQuestions[0].typo, "促");
    EXPECT_EQ(loaded.AnswerErrorIdxs, std::vector<int>{7});
    EXPECT_EQ(loaded.CorrectCnt, 1);
}

TEST_F(JudgeDataTest, TheLoginRecordSetsTheDayAndKeepsTheChestSizeUnlessGiven) {
    auto& hooks = game::ModeHooks::Instance();
    auto& d = JudgeData::Ins();
    d.LocalPassedCount = 4;
    hooks.parseActivityData(game::Json{{"remainCount", 2}, {"typoLastAt", 1798700000}, {"judgeRewardCnt", 0}});
    EXPECT_EQ(d.RemainChances, 2);
    EXPECT_EQ(d.LastTime, 1798700000);
    EXPECT_EQ(d.BaseRewardCount, 1);
    EXPECT_EQ(d.LocalPassedCount, 0);
    hooks.parseActivityData(game::Json{{"remainCount", 1}, {"judgeRewardCnt", 2}});
    EXPECT_EQ(d.BaseRewardCount, 2);
    // No record: no chances and no day until the next load decides.
    hooks.parseActivityData(game::Json(nullptr));
    EXPECT_EQ(d.RemainChances, 0);
    EXPECT_EQ(d.LastTime, 0);
    EXPECT_EQ(d.BaseRewardCount, 2);
}

TEST_F(JudgeDataTest, TheWebEditionsSaveReplacesOnlyWhatItHolds) {
    auto& d = JudgeData::Ins();
    d.RemainChances = 3;
    d.LocalPassedCount = 5;
    game::ModeHooks::Instance().importWebJudgeState(game::Json{{"chance", 1}, {"last", 1798700000}, {"error", {4, 9}}});
    EXPECT_EQ(d.RemainChances, 1);
    EXPECT_EQ(d.LastTime, 1798700000);
    EXPECT_EQ(d.LocalPassedCount, 5);
    EXPECT_EQ(d.AnswerErrorIdxs, (std::vector<int>{4, 9}));
}

TEST_F(JudgeDataTest, ARepeatedWrongAnswerIsRecordedOnce) {
    auto& d = JudgeData::Ins();
    for (int id : {3, 3, 5, 3})
        d.recordErrorIdx(id);
    EXPECT_EQ(d.WrongIdsText(), "3,5,3");
    d.clearErrorIdx();
    EXPECT_EQ(d.WrongIdsText(), "");
}

TEST(JudgeQuestions, ARunIsPlayableOnlyFromFourCharacterIdiomsWithTheirJudgedPlace) {
    struct Case {
        ConfJudge q;
        bool playable;
        const char* right;
    } cases[] = {
        {Q(1, "画蛇添足", 4, "促"), true, "足"},
        {Q(2, "画蛇添足", 1, "划"), true, "画"},
        {Q(3, "画蛇添足", 0, "促"), false, ""},
        {Q(4, "画蛇添足", 5, "促"), false, ""},
        {Q(5, "画蛇添", 2, "舌"), false, ""},
        {Q(6, "画蛇添足", 4, "足"), false, ""},  // the "typo" is the right character
        {Q(7, "画蛇添足", 4, "促进"), false, ""}, // two characters
        {Q(8, "画蛇添足", 4, ""), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.q.id);
        EXPECT_EQ(JudgeData::IsPlayable(c.q), c.playable);
        EXPECT_EQ(JudgeData::RightWord(c.q), c.right);
    }
    std::vector<ConfJudge> run(21, Q(1, "画蛇添足", 4, "促"));
    EXPECT_TRUE(JudgeData::IsPlayableRun(run));
    run[20].idx = 0;
    EXPECT_FALSE(JudgeData::IsPlayableRun(run));
    run.pop_back();
    EXPECT_FALSE(JudgeData::IsPlayableRun(run));
}

TEST_F(JudgeDataTest, TheOfflineDrawStopsAtTwentyOneDistinctQuestionsOrRunsOut) {
    game::Table<std::string, ConfJudge> big, small;
    for (int id = 0; id < 700; ++id)
        big.Set(std::to_string(id), Q(id, "画蛇添足", 4, "促"));
    for (int id = 0; id < 20; ++id)
        small.Set(std::to_string(id), Q(id, "画蛇添足", 4, "促"));
    auto drawn = JudgeData::produceQuestion(big, engine::Random::Get());
    ASSERT_EQ(drawn.size(), 21u);
    std::set<int> ids;
    for (const auto& q : drawn)
        ids.insert(q.id);
    EXPECT_EQ(ids.size(), 21u);
    EXPECT_LT(JudgeData::produceQuestion(small, engine::Random::Get()).size(), 21u);
}

} // namespace
