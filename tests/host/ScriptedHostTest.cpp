#include "host/ScriptedHost.h"

#include "tests/host/HostScene.h"

#include <gtest/gtest.h>

namespace {

using hosttest::Answer;

class ScriptedHostTest : public hosttest::HostScene {
protected:
    host::ScriptedHost scripted;
    void Load(const std::string& script) {
        std::string error;
        ASSERT_TRUE(scripted.LoadScript(script, error)) << error;
    }
};

TEST_F(ScriptedHostTest, AnswersFallDueOnTheFrameClockInDueOrderTiesInSendingOrder) {
    Listen(scripted);
    scripted.Send("late", "3", 0.5);
    scripted.Send("first", "1");
    scripted.Send("second", "2");
    scripted.Send("early", "x", 0.25);
    EXPECT_TRUE(answers.empty()) << "answers wait for a frame";
    rt().RunFrame();
    EXPECT_EQ(answers, (std::vector<Answer>{{"first", "1"}, {"second", "2"}}));
    rt().RunFor(0.2);
    EXPECT_EQ(answers.size(), 2u);
    rt().RunFor(0.4);
    EXPECT_EQ(answers, (std::vector<Answer>{{"first", "1"}, {"second", "2"}, {"early", "x"}, {"late", "3"}}));
    EXPECT_EQ(scripted.pendingAnswers(), 0u);
}

TEST_F(ScriptedHostTest, AnswersWithoutAReceiverWaitForOne) {
    scripted.Send("a", "1");
    scripted.Send("b", "2");
    rt().RunFrames(3);
    EXPECT_EQ(scripted.pendingAnswers(), 2u);
    Listen(scripted);
    EXPECT_EQ(answers, (std::vector<Answer>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(scripted.pendingAnswers(), 0u);
}

TEST_F(ScriptedHostTest, StepsServeTheirRepeatsAndTheLastServesForEver) {
    Load(R"({"calls": {
        "PlayRewardAD": [{"answer": "OnVideoComplete", "payload": "0", "repeat": 2},
                         {"answer": "OnVideoComplete", "payload": "true", "delay": 3}],
        "IsWxAppInstalled": {"return": "true"},
        "getChannel": [{"return": "a"}, {"return": "b", "repeat": 1}]}})");
    Listen(scripted);
    EXPECT_EQ(scripted.Call("IsWxAppInstalled"), "true");
    EXPECT_EQ(scripted.Call("getChannel"), "a");
    EXPECT_EQ(scripted.Call("getChannel"), "b");
    EXPECT_EQ(scripted.Call("getChannel"), std::nullopt) << "an explicit last repeat is used up";
    EXPECT_EQ(scripted.Call("NotScripted", "x"), std::nullopt);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scripted.Call("PlayRewardAD", "slot"), std::nullopt);
    rt().RunFrame();
    EXPECT_EQ(answers, (std::vector<Answer>{{"OnVideoComplete", "0"}, {"OnVideoComplete", "0"}}));
    rt().RunFor(3.1);
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3], (Answer{"OnVideoComplete", "true"}));
    EXPECT_EQ(scripted.CallsTo("PlayRewardAD").size(), 4u);
    EXPECT_EQ(scripted.calls()[4], (host::HostCall{"NotScripted", {"x"}}));
}

TEST_F(ScriptedHostTest, UnaskedMessagesArriveAfterTheirDelay) {
    Load(R"({"messages": [{"answer": "NetworkResp", "payload": "false", "delay": 2},
                          {"answer": "NetworkResp", "payload": "true", "delay": 5}]})");
    Listen(scripted);
    rt().RunFor(2.1);
    EXPECT_EQ(answers, (std::vector<Answer>{{"NetworkResp", "false"}}));
    rt().RunFor(3);
    EXPECT_EQ(answers.back(), (Answer{"NetworkResp", "true"}));
}

TEST_F(ScriptedHostTest, ABadScriptIsRefusedAndChangesNothing) {
    Load(R"({"calls": {"getChannel": {"return": "kept"}}})");
    const std::string deep = std::string(20, '[') + std::string(20, ']');
    const std::vector<std::string> bad = {
        "", "[]", "{\"calls\": []}", "{\"calls\": {\"m\": []}}", "{\"calls\": {\"m\": 3}}",
        "{\"calls\": {\"m\": {\"delay\": -1}}}", "{\"calls\": {\"m\": {\"delay\": 1e9}}}",
        "{\"calls\": {\"m\": {\"repeat\": 0}}}", "{\"calls\": {\"m\": {\"repeat\": 2.5}}}",
        "{\"calls\": {\"m\": {\"return\": 5}}}", "{\"calls\": {\"m\": {\"answer\": \"\"}}}",
        "{\"calls\": {\"m\": {\"surprise\": 1}}}", "{\"messages\": [{\"payload\": \"x\"}]}",
        "{\"other\": 1}", "{\"calls\": {\"m\": " + deep + "}}",
        std::string(host::ScriptedHost::kMaxScriptBytes + 1, ' ')};
    for (const auto& text : bad) {
        std::string error;
        EXPECT_FALSE(scripted.LoadScript(text, error)) << text.substr(0, 60);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(scripted.Call("getChannel"), "kept");
    EXPECT_EQ(scripted.pendingAnswers(), 0u);
}

} // namespace
