/*
 * Checks which records the analytics classes hand to their sinks, and how the JSON lines sink
 * stores them. A RecordingSink keeps records in memory so that their fields can be read directly,
 * while a JsonLinesSink writes under the runtime's data directory. The contents of those files are
 * read back only after the block that owns the sink has ended.
 */
#include "host/EventAnalytics.h"
#include "host/GameAnalytics.h"
#include "host/JsonLinesSink.h"
#include "host/RecordingSink.h"

#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

class AnalyticsTest : public testsupport::RuntimeTest {};

TEST_F(AnalyticsTest, EventsCarryTheSuperPropertiesAndOnlyTypedValues) {
    auto sink = std::make_shared<host::RecordingSink>();
    host::EventAnalytics events;
    events.SetSink(sink);
    events.SetAnonymousId("device");
    events.SetSuperProperties({{"ver", "1.9.1"}, {"uid", 7}});
    // The uid here competes with the super property of the same name, and 1 << 40 does not fit in
    // 32 bits, so a narrowed integer would show.
    events.Track("pass_round", {{"lvl", 3}, {"duration", int64_t{1} << 40}, {"ok", true}, {"uid", 8},
                                {"ratio", 0.5}, {"list", Json::array({1})}});
    ASSERT_EQ(sink->records.size(), 1u);
    const Json& r = sink->records[0];
    EXPECT_EQ(r["event"], "pass_round");
    EXPECT_EQ(r["distinct_id"], "device");
    // An ordered_json object compares in insertion order, so this also fixes the place of uid: it
    // keeps its super property position and takes the event's value, 8.
    EXPECT_EQ(r["properties"], (Json{{"ver", "1.9.1"}, {"uid", 8}, {"lvl", 3}, {"duration", int64_t{1} << 40}, {"ok", true}}))
        << "an event's own value wins; floats and lists are left out";
    events.Login("42");
    EXPECT_EQ(events.DistinctId(), "42");
    events.Track("click", Json::object());
    // The earlier override held for that one event only, so uid is 7 again.
    EXPECT_EQ(sink->records.back()["properties"], (Json{{"ver", "1.9.1"}, {"uid", 7}}));
}

TEST_F(AnalyticsTest, JsonLinesGoToTheFileOnePerRecord) {
    auto file = rt().dataDir() / "analytics-game.jsonl";
    {
        host::GameAnalytics game;
        game.SetSink(std::make_shared<host::JsonLinesSink>(file));
        game.Event("early", {{"k", "v"}}); // before Start: kept like any other
        game.Start("key-not-written", "desktop");
        game.Event("hot_update", {{"step", "gotoStore"}});
    }
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    // Start writes a record of its own between the two events, which makes three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["properties"], (Json{{"k", "v"}}));
    EXPECT_EQ(lines[1]["type"], "start");
    EXPECT_EQ(lines[2]["channel"], "desktop");
    // The raw text is searched as well, since the key could sit in a field that the checks above
    // do not read.
    std::ifstream raw(file);
    std::string all((std::istreambuf_iterator<char>(raw)), {});
    EXPECT_EQ(all.find("key-not-written"), std::string::npos);
}

TEST_F(AnalyticsTest, AJsonLinesFileRollsOverAtItsBound) {
    auto file = rt().dataDir() / "analytics-events.jsonl";
    auto previous = file;
    previous += ".1";
    // A file left large by earlier runs is rolled over when the sink opens.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the sink finds the full 5000 +
    // 1 bytes, which is over its bound of 4096.
    std::ofstream(file) << std::string(5000, 'x') << "\n";
    {
        host::JsonLinesSink sink(file, 4096);
        EXPECT_EQ(std::filesystem::file_size(previous), 5001u);
        EXPECT_EQ(std::filesystem::file_size(file), 0u);
        // Each record takes 56 to 58 characters plus a line end, about 11,700 bytes in all, so the
        // file rolls more than once and the 5001-byte one is replaced.
        for (int i = 0; i < 200; ++i)
            sink.Write(Json{{"n", i}, {"pad", std::string(40, 'p')}});
    }
    EXPECT_LT(std::filesystem::file_size(file), 4096u);
    // The extra 64 leaves room for one record, at most 59 bytes with its line end, that crosses
    // the bound before the roll.
    EXPECT_LE(std::filesystem::file_size(previous), 4096u + 64);
    // Whole records on both sides of the roll, the latest last.
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        EXPECT_NO_THROW(Json::parse(line));
        last = line;
    }
    EXPECT_EQ(Json::parse(last)["n"], 199);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2")) << "one earlier file is kept, no more";
}

} // namespace
