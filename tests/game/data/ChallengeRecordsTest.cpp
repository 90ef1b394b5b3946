#include "game/data/net/Requets.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

template <class R>
R Filled() {
    R r;
    r.uid = "7";
    r.tid = 12;
    r.ft = 1700000000123;
    return r;
}

// The challenge's end and its reward share one record: the same form, each to its own endpoint.
TEST(ChallengeRecordsTest, EndAndRewardSendTheSameFormToTheirOwnEndpoints) {
    const engine::FormFields form{{"uid", "7"}, {"tid", "12"}, {"ft", "1700000000123"}};
    struct Case {
        const Requets::Base& record;
        std::string path;
    };
    const auto finish = Filled<Requets::FinishChallenge>();
    const auto reward = Filled<Requets::RewardChallenge>();
    for (const Case& c : {Case{finish, "game/chall/finish"}, Case{reward, "game/chall/getReward"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.record.Attribute().path, c.path);
        EXPECT_EQ(c.record.Attribute().method, HttpMethod::POST);
        EXPECT_EQ(c.record.Form(), form);
    }
}

} // namespace
