#include "tools/common/Records.h"

#include "tools/common/DataError.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

// inOrder: the members must also come in the order of fields.
const Json& CheckMembers(const Json& j, std::span<const std::string_view> fields, bool inOrder) {
    if (!j.is_object()) throw DataError("record text is not a JSON object");
    std::string_view previous;
    size_t previousAt = 0;
    for (const auto& [name, value] : j.items()) {
        const auto at = std::find(fields.begin(), fields.end(), name);
        if (at == fields.end()) throw DataError("unknown member \"" + name + "\"");
        const size_t index = static_cast<size_t>(at - fields.begin());
        if (inOrder && !previous.empty() && index < previousAt)
            throw DataError("member \"" + name + "\" comes after \"" + std::string(previous) +
                            "\", out of the record's order");
        previous = *at;
        previousAt = index;
    }
    for (const std::string_view name : fields) {
        if (!j.contains(name)) throw DataError("member \"" + std::string(name) + "\" is missing");
    }
    return j;
}

Json ParseObject(std::string_view text, std::span<const std::string_view> fields, bool inOrder = false) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw DataError(std::string("record text is not valid JSON: ") + e.what());
    }
    CheckMembers(j, fields, inOrder);
    return j;
}

std::string String(const Json& j, const char* name) {
    if (!j[name].is_string()) throw DataError(std::string("member \"") + name + "\" is not a string");
    return j[name].get<std::string>();
}

bool IsInt(const Json& e) {
    if (e.is_number_unsigned()) return e.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
    if (!e.is_number_integer()) return false;
    const int64_t v = e.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

int Int(const Json& j, const char* name) {
    if (!IsInt(j[name])) throw DataError(std::string("member \"") + name + "\" is not an integer");
    return j[name].get<int>();
}

std::vector<int> Ints(const Json& j, const char* name) {
    const Json& a = j[name];
    if (!a.is_array() || !std::all_of(a.begin(), a.end(), IsInt))
        throw DataError(std::string("member \"") + name + "\" is not an array of integers");
    return a.get<std::vector<int>>();
}

std::vector<std::string> Strings(const Json& j, const char* name) {
    const Json& a = j[name];
    if (!a.is_array() || !std::all_of(a.begin(), a.end(), [](const Json& e) { return e.is_string(); }))
        throw DataError(std::string("member \"") + name + "\" is not an array of strings");
    return a.get<std::vector<std::string>>();
}

double Number(const Json& j, const char* name) {
    if (!j[name].is_number()) throw DataError(std::string("member \"") + name + "\" is not a number");
    return j[name].get<double>();
}

// Names where a nested record stands in the messages about its own members.
template <class Read>
auto At(const std::string& path, Read read) {
    if (path.empty()) return read();
    try {
        return read();
    } catch (const DataError& e) {
        throw DataError(path + ": " + e.what());
    }
}

// The records of the array member name of j; read(element, its path) reads one.
template <class T, class Read>
std::vector<T> Each(const Json& j, const char* name, const std::string& path, Read read) {
    const Json& a = j[name];
    if (!a.is_array())
        At(path, [&]() -> int { throw DataError(std::string("member \"") + name + "\" is not an array"); });
    std::vector<T> out;
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        out.push_back(read(a[i], path.empty() ? element : path + "." + element));
    }
    return out;
}

VipCard ReadVipCard(const Json& j, const std::string& path) {
    static constexpr std::array<std::string_view, 8> kFields{
        "goodsID", "type", "info", "tag", "originPrice", "discountPrice", "basis", "count"};
    return At(path, [&] {
        CheckMembers(j, kFields, true);
        return VipCard{String(j, "goodsID"), String(j, "type"),        String(j, "info"),
                       String(j, "tag"),     Number(j, "originPrice"), Number(j, "discountPrice"),
                       String(j, "basis"),   Int(j, "count")};
    });
}

ShopReward ReadShopReward(const Json& j, const std::string& path) {
    static constexpr std::array<std::string_view, 2> kFields{"gtype", "count"};
    return At(path, [&] {
        CheckMembers(j, kFields, true);
        return ShopReward{Int(j, "gtype"), Int(j, "count")};
    });
}

GiftPack ReadGiftPack(const Json& j, const std::string& path) {
    static constexpr std::array<std::string_view, 6> kFields{"goodsID", "type",        "rewards",
                                                             "tag",     "originPrice", "discountPrice"};
    GiftPack pack = At(path, [&] {
        CheckMembers(j, kFields, true);
        GiftPack p;
        p.goodsID = String(j, "goodsID");
        p.type = String(j, "type");
        p.tag = String(j, "tag");
        p.originPrice = Number(j, "originPrice");
        p.discountPrice = Number(j, "discountPrice");
        return p;
    });
    pack.rewards = Each<ShopReward>(j, "rewards", path, ReadShopReward);
    return pack;
}

ChannelRecord ReadChannel(const Json& j, const std::string& path) {
    static constexpr std::array<std::string_view, 11> kFields{
        "channel",    "applicationId", "umid", "market", "adType", "adid",
        "adRewardid", "adInterId",     "wxid", "gameid", "plugin"};
    return At(path, [&] {
        CheckMembers(j, kFields, true);
        ChannelRecord c;
        c.channel = String(j, "channel");
        c.applicationId = String(j, "applicationId");
        c.umid = String(j, "umid");
        c.market = String(j, "market");
        c.adType = Int(j, "adType");
        c.adid = String(j, "adid");
        c.adRewardid = String(j, "adRewardid");
        c.adInterId = String(j, "adInterId");
        c.wxid = String(j, "wxid");
        c.gameid = String(j, "gameid");
        c.plugin = Strings(j, "plugin");
        return c;
    });
}

} // namespace

std::string ToRecordText(const WordInfo& info) {
    Json j;
    j["pron"] = info.pron;
    j["word"] = info.word;
    j["source"] = info.source;
    j["expl"] = info.expl;
    return j.dump();
}

std::string ToRecordText(const LevelRecord& level) {
    Json j;
    j["word"] = level.word;
    j["barrier"] = level.barrier;
    j["idiom"] = level.idiom;
    j["posx"] = level.posx;
    j["posy"] = level.posy;
    j["answer"] = level.answer;
    j["id"] = level.id;
    j["name"] = level.name;
    j["headImg"] = level.headImg;
    return j.dump();
}

WordInfo ParseWordInfo(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kFields{"pron", "word", "source", "expl"};
    const Json j = ParseObject(text, kFields);
    return {String(j, "pron"), String(j, "word"), String(j, "source"), String(j, "expl")};
}

LevelRecord ParseLevelRecord(std::string_view text) {
    static constexpr std::array<std::string_view, 9> kFields{"word",   "barrier", "idiom", "posx",   "posy",
                                                             "answer", "id",      "name",  "headImg"};
    const Json j = ParseObject(text, kFields);
    LevelRecord level;
    level.word = Strings(j, "word");
    level.barrier = Ints(j, "barrier");
    level.idiom = Strings(j, "idiom");
    level.posx = Ints(j, "posx");
    level.posy = Ints(j, "posy");
    level.answer = Ints(j, "answer");
    level.id = Int(j, "id");
    level.name = String(j, "name");
    level.headImg = String(j, "headImg");
    return level;
}

UpgradeRow ParseUpgradeRow(std::string_view text) {
    static constexpr std::array<std::string_view, 5> kFields{"Wife_number", "house", "hero", "id", "levelup"};
    const Json j = ParseObject(text, kFields, true);
    return {Int(j, "Wife_number"), Int(j, "house"), Int(j, "hero"), Int(j, "id"), Int(j, "levelup")};
}

NameList ParseNameList(std::string_view text) {
    static constexpr std::array<std::string_view, 2> kFields{"item", "name"};
    const Json j = ParseObject(text, kFields, true);
    return {String(j, "item"), Strings(j, "name")};
}

HandBookPage ParseHandBookPage(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kFields{"Name", "Wifeid", "OpenLevel", "id"};
    const Json j = ParseObject(text, kFields, true);
    return {String(j, "Name"), Ints(j, "Wifeid"), Int(j, "OpenLevel"), Int(j, "id")};
}

RetainerInfo ParseRetainerInfo(std::string_view text) {
    static constexpr std::array<std::string_view, 11> kFields{
        "id", "openlevel", "group", "name", "pro", "rank", "sex", "text1", "text2", "desc", "talk"};
    const Json j = ParseObject(text, kFields, true);
    RetainerInfo r;
    r.id = Int(j, "id");
    r.openlevel = Int(j, "openlevel");
    r.group = Int(j, "group");
    r.name = String(j, "name");
    r.pro = Int(j, "pro");
    r.rank = Int(j, "rank");
    r.sex = Int(j, "sex");
    r.text1 = String(j, "text1");
    r.text2 = String(j, "text2");
    r.desc = String(j, "desc");
    r.talk = String(j, "talk");
    return r;
}

JudgeQuestion ParseJudgeQuestion(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kFields{"id", "idiom", "idx", "rank", "score", "typo"};
    const Json j = ParseObject(text, kFields, true);
    return {Int(j, "id"),   String(j, "idiom"), Int(j, "idx"),
            Int(j, "rank"), Int(j, "score"),    String(j, "typo")};
}

StoryRecord ParseStoryRecord(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kFields{"id", "name", "word", "text"};
    const Json j = ParseObject(text, kFields, true);
    return {Int(j, "id"), String(j, "name"), Strings(j, "word"), String(j, "text")};
}

ShopTable ParseShopTable(std::string_view text) {
    static constexpr std::array<std::string_view, 2> kFields{"membership", "item_pack"};
    static constexpr std::array<std::string_view, 2> kPackFields{"combo", "single"};
    const Json j = ParseObject(text, kFields, true);
    ShopTable shop;
    shop.membership = Each<VipCard>(j, "membership", "", ReadVipCard);
    const Json& packs = j["item_pack"];
    At("item_pack", [&] {
        CheckMembers(packs, kPackFields, true);
        return 0;
    });
    shop.combo = Each<GiftPack>(packs, "combo", "item_pack", ReadGiftPack);
    shop.single = Each<GiftPack>(packs, "single", "item_pack", ReadGiftPack);
    return shop;
}

PoemTable ParsePoemTable(std::string_view text) {
    static constexpr std::array<std::string_view, 3> kFields{"easy", "normal", "hard"};
    const Json j = ParseObject(text, kFields, true);
    return {Strings(j, "easy"), Strings(j, "normal"), Strings(j, "hard")};
}

std::vector<ChannelRecord> ParseChannelAsset(std::string_view text) {
    static constexpr std::array<std::string_view, 1> kFields{"channels"};
    const Json j = ParseObject(text, kFields, true);
    return Each<ChannelRecord>(j, "channels", "", ReadChannel);
}

} // namespace tools
