/*
 * Drives JSON reading and writing of records through the static Fields template that each record
 * supplies. Serialize visits the fields in the order Fields names them, while Populate works
 * through the members of the JSON and changes an existing record in place. Deserialize starts from
 * text and hands back an optional record. A failed read returns false or an empty optional, and
 * can describe the cause in an error string.
 */
#include "game/core/JsonRecord.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct Inner {
    int a = 1;
    std::string b = "x";
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("a", s.a);
        v("b", s.b);
    }
};

struct Sample {
    int n = 0;
    int64_t big = 0;
    bool flag = false;
    float f = 0;
    std::optional<std::string> maybe;
    std::vector<int> list{9};
    Inner inner;
    // Not named in Fields, so it never reaches the JSON and keeps its 5 through a Populate.
    int notSaved = 5;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("n", s.n);
        v("big", s.big);
        v("flag", s.flag);
        v("f", s.f);
        v("maybe", s.maybe);
        v("list", s.list);
        v("inner", s.inner);
    }
};

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderCompactWithTextAsIs) {
    Sample s;
    s.maybe = "万马奔腾";
    // 0.5 has an exact binary form, so the expected text can be compared character by character.
    s.f = 0.5f;
    EXPECT_EQ(Serialize(s), R"({"n":0,"big":0,"flag":false,"f":0.5,"maybe":"万马奔腾","list":[9],)"
                            R"("inner":{"a":1,"b":"x"}})");
    s.maybe.reset();
    EXPECT_NE(Serialize(s).find(R"("maybe":null)"), std::string::npos);
}

TEST(JsonRecordTest, PopulateMergesMembersAndReplacesLists) {
    Sample s;
    s.inner.b = "kept";
    ASSERT_TRUE(Populate(s, Json::parse(R"({"list":[1,2],"inner":{"a":7},"unknown":{"x":1},"n":3})")));
    EXPECT_EQ(s.list, (std::vector<int>{1, 2})) << "a list is replaced, never appended";
    EXPECT_EQ(s.inner.a, 7);
    EXPECT_EQ(s.inner.b, "kept") << "a nested record is merged";
    EXPECT_EQ(s.n, 3);
    EXPECT_EQ(s.notSaved, 5);
}

TEST(JsonRecordTest, ALaterDuplicateWins) {
    Sample s;
    ASSERT_TRUE(Populate(s, Json::parse(R"({"n":1,"n":2})")));
    EXPECT_EQ(s.n, 2);
}

TEST(JsonRecordTest, AWrongTypeStopsThePopulateWithEarlierMembersKept) {
    // The numeric cases sit just outside what the field can hold: 18446744073709551615 is 2^64 -
    // 1, above the int64_t maximum of 2^63 - 1, and 1e300 is far above the largest float, about
    // 3.4e38. The name "f" is looked for with its quotes, because a bare f could match any word of
    // the message.
    struct Case {
        const char* json;
        const char* where;
    } cases[] = {
        {R"({"n":4,"flag":"yes","big":9})", "flag"},
        {R"({"n":4,"list":[1,"2"],"big":9})", "list"},
        {R"({"n":4,"inner":{"a":"z"},"big":9})", "inner"},
        {R"({"n":4,"big":1.5})", "big"},
        {R"({"n":4,"f":"1"})", "\"f\""},
        {R"({"n":4,"big":18446744073709551615})", "big"},
        {R"({"n":4,"f":1e300})", "\"f\""},
    };
    for (const auto& c : cases) {
        Sample s;
        std::string error;
        EXPECT_FALSE(Populate(s, Json::parse(c.json), &error)) << c.json;
        EXPECT_EQ(s.n, 4) << c.json;
        // This shows that the order of the JSON counts, not that of Fields: Fields names big
        // before flag, yet in the first case flag comes earlier in the text and stops the read
        // before big becomes 9.
        EXPECT_EQ(s.big, 0) << "members after the bad one are not applied: " << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    Sample s;
    // 2147483648 is 2^31, one more than a 32-bit int holds.
    EXPECT_FALSE(Populate(s, Json::parse(R"({"n":2147483648})"))) << "out of int range";
    EXPECT_FALSE(Populate(s, Json::parse("[1]")));
}

TEST(JsonRecordTest, TextLeniencyAndRoundTrip) {
    // Numbers read into texts as the server sends some switches either way; none reads empty.
    Inner in;
    ASSERT_TRUE(Populate(in, Json::parse(R"({"b":20})")));
    EXPECT_EQ(in.b, "20");
    ASSERT_TRUE(Populate(in, Json::parse(R"({"b":null})")));
    EXPECT_EQ(in.b, "");
    EXPECT_FALSE(Populate(in, Json::parse(R"({"b":true})")));
    auto back = Deserialize<Sample>(Serialize(Sample{}));
    ASSERT_TRUE(back);
    // Sample already starts with a 9 in its list, so a read that appended would give two of them
    // here.
    EXPECT_EQ(back->list, std::vector<int>{9});
    std::string error;
    EXPECT_FALSE(Deserialize<Sample>("{\"n\":", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
