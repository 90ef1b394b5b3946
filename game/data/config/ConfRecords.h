#pragma once
// The records of the packaged tables other than the levels.

#include <memory>
#include <string>
#include <vector>

namespace game {

// upgrade.json, keyed by level: the caps that hold from this level on.
struct ConfLvl {
    int Wife_number = 0;
    int house = 0;
    int hero = 0;
    int id = 0;
    int levelup = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Wife_number", s.Wife_number);
        v("house", s.house);
        v("hero", s.hero);
        v("id", s.id);
        v("levelup", s.levelup);
    }
};

// wordInfo.json, keyed by the idiom.
struct ConfWordInfo {
    std::string pron;
    std::string word;
    std::string source;
    std::string expl;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("pron", s.pron);
        v("word", s.word);
        v("source", s.source);
        v("expl", s.expl);
    }
};

// stage.json: the titles of ranks ("role") and houses ("house").
struct ConfNameInfo {
    std::string item;
    std::vector<std::string> name;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("item", s.item);
        v("name", s.name);
    }
};

// handBookInfo.json, keyed by page.
struct ConfHandBook {
    std::string Name;
    std::vector<int> Wifeid;
    int OpenLevel = 0;
    int id = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Name", s.Name);
        v("Wifeid", s.Wifeid);
        v("OpenLevel", s.OpenLevel);
        v("id", s.id);
    }
};

// wife.json, keyed by retainer id.
struct ConfWifeInfo {
    int id = 0;
    int openlevel = 0;
    int group = 0;
    std::string name;
    int pro = 0;
    int rank = 0;
    int sex = 0;
    std::string text1;
    std::string text2;
    std::string desc;
    std::string talk;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.id);
        v("openlevel", s.openlevel);
        v("group", s.group);
        v("name", s.name);
        v("pro", s.pro);
        v("rank", s.rank);
        v("sex", s.sex);
        v("text1", s.text1);
        v("text2", s.text2);
        v("desc", s.desc);
        v("talk", s.talk);
    }
};

// judge.json, keyed by question id.
struct ConfJudge {
    int id = 0;
    std::string idiom;
    int idx = 0;
    int rank = 0;
    int score = 0;
    std::string typo;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.id);
        v("idiom", s.idiom);
        v("idx", s.idx);
        v("rank", s.rank);
        v("score", s.score);
        v("typo", s.typo);
    }
};

// story.json, a list.
struct ConfStory {
    int id = 0;
    std::string name;
    std::vector<std::string> word;
    std::string text;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.id);
        v("name", s.name);
        v("word", s.word);
        v("text", s.text);
    }
};

struct ConfItem {
    int type = 0;
    int count = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("gtype", s.type);
        v("count", s.count);
    }
};

struct ConfGift {
    std::string goodsID;
    std::string type;
    std::vector<ConfItem> rewards;
    std::string tag;
    float originPrice = 0;
    float discountPrice = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("goodsID", s.goodsID);
        v("type", s.type);
        v("rewards", s.rewards);
        v("tag", s.tag);
        v("originPrice", s.originPrice);
        v("discountPrice", s.discountPrice);
    }
};

struct ConfItemPack {
    std::vector<ConfGift> listGiftDouble;
    std::vector<ConfGift> listGiftSingle;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("combo", s.listGiftDouble);
        v("single", s.listGiftSingle);
    }
};

struct ConfVIP {
    std::string goodsID;
    std::string type;
    std::string info;
    std::string tag;
    float originPrice = 0;
    float discountPrice = 0;
    std::string basis;
    int count = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("goodsID", s.goodsID);
        v("type", s.type);
        v("info", s.info);
        v("tag", s.tag);
        v("originPrice", s.originPrice);
        v("discountPrice", s.discountPrice);
        v("basis", s.basis);
        v("count", s.count);
    }
};

// shop.json; also the online configuration's `iap`.
struct ConfShop {
    std::vector<ConfVIP> membership;
    ConfItemPack itemPack;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("membership", s.membership);
        v("item_pack", s.itemPack);
    }
};

} // namespace game
