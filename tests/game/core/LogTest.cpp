#include "game/core/Log.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/UiDriver.h"

#include <regex>

using namespace game;

namespace {

class LogTest : public testsupport::RuntimeTest {};

TEST_F(LogTest, HelpersStampTheTimeAndJoinParts) {
    engine::LogCapture capture;
    Log::Warn(std::vector<std::string>{"a", "b"});
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(std::regex_match(capture.messages()[0].text, std::regex(R"(\[\d{1,2}:\d\d:\d\d\] a\|b)")))
        << capture.messages()[0].text;
}

TEST_F(LogTest, ConsoleKeepsTheLatestHundredAndSavesThem) {
    Log::Initialize(true);
    Log* log = Log::Instance();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->gameObject()->Path(), "Engine/Logger");
    for (int i = 0; i < 101; ++i)
        engine::LogInfo("m" + std::to_string(i));
    auto messages = log->messages();
    ASSERT_EQ(messages.size(), 100u);
    EXPECT_EQ(messages.front().logString, "m1");
    log->SaveLog();
    EXPECT_TRUE(log->messages().empty());
    auto text = engine::ReadFile(log->outpath()).value_or("");
    EXPECT_EQ(text.substr(0, 3), "m1\n");
    Log::SetShowLog(false);
    engine::LogInfo("hidden");
    EXPECT_TRUE(log->messages().empty());
}

TEST_F(LogTest, ConsoleOpensAndFiltersByType) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Log::Initialize(true);
    Log* log = Log::Instance();
    engine::GameObject* list = log->gameObject()->FindChild("Console/List");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->activeSelf());
    rt().RunFrame();
    EXPECT_TRUE(testsupport::Tap(log->gameObject()->FindChild("Console/ShowLog")));
    EXPECT_TRUE(list->activeSelf());
    engine::LogInfo("hello console");
    engine::LogError("bad thing");
    rt().RunFrame();
    auto* label = list->FindChild("Messages/Label")->GetComponent<engine::Text>();
    EXPECT_NE(label->text().find("hello console"), std::string::npos);
    EXPECT_TRUE(testsupport::Tap(list->FindChild("Info")));
    rt().RunFrame();
    EXPECT_EQ(label->text().find("hello console"), std::string::npos);
    EXPECT_NE(label->text().find("bad thing"), std::string::npos);
}

} // namespace
