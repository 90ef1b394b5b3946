#include "engine/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonTextTest, DeepInputIsRefusedBeforeItIsBuilt) {
    // An ordered object copies a member while it parses the ones after it: deep text there
    // overflowed the stack in the release build.
    std::string deep = R"({"data":)" + Nested(100000) + R"(,"errcode":0})";
    std::string error;
    EXPECT_FALSE(TryParseJsonText<Json>(deep, &error));
    EXPECT_EQ(error, "JSON nested deeper than 256 levels");
    EXPECT_FALSE(TryParseJsonText<nlohmann::json>(Nested(100000, R"({"a":)", "}"), &error));
    EXPECT_THROW(ParseJsonText<Json>(Nested(100000)), JsonDepthError);

    EXPECT_TRUE(TryParseJsonText<Json>(Nested(MaxJsonDepth))) << "the bound itself is allowed";
    EXPECT_FALSE(TryParseJsonText<Json>(Nested(MaxJsonDepth + 1)));
    EXPECT_FALSE(TryParseJsonText<Json>(Nested(4), nullptr, 3));
    EXPECT_FALSE(TryParseJsonText<Json>("{\"a\":", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    auto j = TryParseJsonText<Json>(R"({"b":1,"a":[2]})");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->dump(), R"({"b":1,"a":[2]})") << "document order kept";
}

TEST(JsonTextTest, ObjectTextIsRefusedWithItsFault) {
    struct Case {
        std::string text;
        std::optional<JsonObjectFault> fault;
    } cases[] = {
        {R"({"a":[[1]]})", std::nullopt},
        {R"({"a":[[[1]]]})", JsonObjectFault::TooDeep},
        {R"({"a":")" + std::string(20, 'x') + R"("})", JsonObjectFault::TooLarge},
        {R"({"a":)", JsonObjectFault::NotJson},
        {"", JsonObjectFault::NotJson},
        {"[1]", JsonObjectFault::NotObject},
        {"\"a\"", JsonObjectFault::NotObject},
    };
    for (auto& c : cases) {
        JsonObjectFault fault{};
        auto j = TryParseJsonObject<nlohmann::json>(c.text, 16, 3, fault);
        EXPECT_EQ(j.has_value(), !c.fault) << c.text;
        if (c.fault) {
            EXPECT_EQ(fault, *c.fault) << c.text;
        }
    }
}

TEST(JsonTextTest, NumbersAreReadCheckedAgainstTheirType) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<int64_t> asInt64;
        std::optional<uint8_t> asByte;
        std::optional<float> asFloat;
    } cases[] = {
        {"7", 7, 7, 7, 7.0f},
        {"-1", -1, -1, std::nullopt, -1.0f},
        {"2147483647", 2147483647, 2147483647, std::nullopt, 2147483647.0f},
        {"2147483648", std::nullopt, 2147483648, std::nullopt, 2147483648.0f},
        {"-2147483649", std::nullopt, -2147483649, std::nullopt, -2147483649.0f},
        {"4294967296", std::nullopt, 4294967296, std::nullopt, 4294967296.0f},
        {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt, 18446744073709551615.0f},
        {"256", 256, 256, std::nullopt, 256.0f},
        {"1.5", std::nullopt, std::nullopt, std::nullopt, 1.5f},
        {"1e300", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"3\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto j = Json::parse(c.text);
        EXPECT_EQ(JsonNumber<int>(j), c.asInt) << c.text;
        EXPECT_EQ(JsonNumber<int64_t>(j), c.asInt64) << c.text;
        EXPECT_EQ(JsonNumber<uint8_t>(j), c.asByte) << c.text;
        EXPECT_EQ(JsonNumber<float>(j), c.asFloat) << c.text;
    }
    EXPECT_EQ(JsonNumber<double>(Json::parse("1e300")), 1e300);
    EXPECT_EQ(JsonNumber<uint64_t>(Json::parse("18446744073709551615")), UINT64_MAX);
}

} // namespace
