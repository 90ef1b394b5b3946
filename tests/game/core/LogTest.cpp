/*
 * Checks the game's log helpers and its on-screen console. The helpers turn a value into text, put
 * the time before it and pass it to the engine log, where a LogCapture picks it up. The console
 * object also collects lines written straight through the engine's own functions, once
 * Log::Initialize has created it. The tests read its messages directly, through the saved file,
 * and through the label that a frame refreshes.
 */
#include "game/core/Log.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/UiDriver.h"

#include <memory>
#include <optional>
#include <regex>

using namespace game;

namespace {

class LogTest : public testsupport::RuntimeTest {};

TEST_F(LogTest, HelpersStampTheTimeAndJoinParts) {
    engine::LogCapture capture;
    Log::Warn(std::vector<std::string>{"a", "b"});
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].level, engine::LogLevel::Warning);
    // The pattern takes one or two digits for the hour but exactly two for minutes and seconds, so
    // "[9:05:07] a|b" matches. The parts are joined by a bar.
    EXPECT_TRUE(std::regex_match(capture.messages()[0].text, std::regex(R"(\[\d{1,2}:\d\d:\d\d\] a\|b)")))
        << capture.messages()[0].text;
}

TEST_F(LogTest, AnyValueIsWrittenByItsTextAndNoneAsNull) {
    engine::GameObject* none = nullptr;
    engine::GameObject* board = engine::GameObject::Create("Board");
    std::shared_ptr<int> noCount;
    engine::LogCapture capture;
    Log::Info(none);
    Log::Warn(std::optional<int>{});
    Log::Error(noCount);
    Log::Info(board);
    Log::Warn(engine::Handle<engine::GameObject>(board));
    Log::Error(42);
    Log::Info(std::optional<double>{2.5});
    Log::Warn("text");
    // Lists level and text in the order of the calls above, since the two are compared index by
    // index. A null pointer, an empty optional and an empty shared_ptr give "null", and an object
    // gives its name whether passed by pointer or by handle.
    const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
        {engine::LogLevel::Info, "null"},     {engine::LogLevel::Warning, "null"},
        {engine::LogLevel::Error, "null"},    {engine::LogLevel::Info, "Board"},
        {engine::LogLevel::Warning, "Board"}, {engine::LogLevel::Error, "42"},
        {engine::LogLevel::Info, "2.5"},      {engine::LogLevel::Warning, "text"},
    };
    ASSERT_EQ(capture.messages().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(capture.messages()[i].level, expected[i].first) << i;
        const std::string& text = capture.messages()[i].text;
        // Cuts off the time, which differs from run to run: "[9:05:07] Board" becomes "Board".
        EXPECT_EQ(text.substr(text.find("] ") + 2), expected[i].second) << i;
    }
}

TEST_F(LogTest, ConsoleKeepsTheLatestHundredAndSavesThem) {
    Log::Initialize(true);
    Log* log = Log::Instance();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->gameObject()->Path(), "Engine/Logger");
    // Writes m0 to m100, one line more than the console holds, so m0 is dropped and m1 becomes the
    // oldest.
    for (int i = 0; i < 101; ++i)
        engine::LogInfo("m" + std::to_string(i));
    auto messages = log->messages();
    ASSERT_EQ(messages.size(), 100u);
    EXPECT_EQ(messages.front().logString, "m1");
    log->SaveLog();
    // Saving also empties the list, which lets the check after SetShowLog(false) expect no
    // messages at all.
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
    // The list shows info lines at first, so this tap switches them off. The label is read again
    // after a frame, and the error line must still be there.
    EXPECT_TRUE(testsupport::Tap(list->FindChild("Info")));
    rt().RunFrame();
    EXPECT_EQ(label->text().find("hello console"), std::string::npos);
    EXPECT_NE(label->text().find("bad thing"), std::string::npos);
}

} // namespace
