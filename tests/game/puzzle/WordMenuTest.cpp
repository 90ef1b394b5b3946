// The idiom book: groups by the first letter of the reading, the places of headers and idioms,
// the pages that have items as the list scrolls, and the book following removals.

#include "tests/game/puzzle/PuzzleWindowScene.h"

#include "engine/Screen.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/puzzle/IdiomWord.h"
#include "game/puzzle/WordMenuPannel.h"

using namespace boardtest;
using game::WordMenuPannel;

namespace {

class WordMenuTest : public PuzzleWindowScene {
protected:
    // The first n idioms of the word information table, in text order.
    std::vector<std::string> Known(size_t n) {
        std::vector<std::string> out;
        for (const char* w : {"一丘之貉", "一丝一毫", "一丝不苟", "一举两得"}) out.push_back(w);
        return std::vector<std::string>(out.begin(), out.begin() + std::min(n, out.size()));
    }
    WordMenuPannel* OpenBook() {
        auto shown = WordMenuPannel::Show();
        EXPECT_TRUE(Finish(shown));
        rt().RunFrames(2);
        return shown.Result() ? shown.Result()->GetComponent<WordMenuPannel>() : nullptr;
    }
};

TEST(WordMenuGroupKey, FirstLetterWithoutItsTone) {
    struct Case {
        const char* pron;
        bool info;
        const char* key;
    } cases[] = {{"ān jū lè yè", true, "a"}, {"ǒu duàn sī lián", true, "o"}, {"è yǒu è bào", true, "e"},
                 {"yī qiū", true, "y"},      {"ù", true, "u"},                {"ǐ", true, "i"},
                 {"", true, ""},             {"yī", false, "其他"}};
    for (const auto& c : cases) EXPECT_EQ(WordMenuPannel::GroupKey(c.pron, c.info), c.key) << c.pron;
}

TEST_F(WordMenuTest, LayoutGroupsThreeToARowAndPagesOf400) {
    // Four idioms with a reading under "y" (all begin with 一), and two without information.
    std::set<std::string> book;
    for (auto& w : Known(4)) book.insert(w);
    book.insert("天外来词");
    book.insert("地外来词");
    std::map<std::string, WordMenuPannel::WordData> datas;
    datas["旧词"] = {};
    float height = 0;
    auto headers = WordMenuPannel::Layout(book, datas, height);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].key, "y");
    EXPECT_EQ(headers[0].y, 0);
    EXPECT_EQ(headers[1].key, "其他") << "after the letters";
    // y group: four idioms in two rows at −78 and −145; the next header 117 below the last row.
    EXPECT_EQ(datas["一丘之貉"].pos, (engine::Vector2{-190, -78}));
    EXPECT_EQ(datas["一丝一毫"].pos, (engine::Vector2{0, -78}));
    EXPECT_EQ(datas["一丝不苟"].pos, (engine::Vector2{190, -78}));
    EXPECT_EQ(datas["一举两得"].pos, (engine::Vector2{-190, -145}));
    EXPECT_EQ(headers[1].y, -145 - 117);
    EXPECT_EQ(datas["地外来词"].pos.y, -145 - 117 - 78);
    EXPECT_EQ(height, 117 + (145 + 117 + 78 + 117));
    EXPECT_FALSE(datas.contains("旧词")) << "an idiom that left the book has no place";

    // Pages: rows below −400 fall on page 1.
    std::set<std::string> many;
    for (int i = 0; i < 40; ++i) many.insert("词" + std::to_string(100 + i));
    std::map<std::string, WordMenuPannel::WordData> places;
    WordMenuPannel::Layout(many, places, height);
    for (auto& [word, d] : places) EXPECT_EQ(d.page, static_cast<int>(std::floor(d.pos.y / -400))) << word;
    EXPECT_EQ(places["词100"].page, 0);
    EXPECT_EQ(places["词139"].page, 2); // row 13: −78 − 13 × 67 = −949
}

TEST_F(WordMenuTest, BookWindowPagesItsItemsAndFollowsRemovals) {
    auto& player = game::PlayerData::Instance();
    for (int i = 0; i < 40; ++i) player.collectIdiom.insert("词" + std::to_string(100 + i));
    for (auto& w : Known(4)) player.collectIdiom.insert(w);
    auto* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->numLabel->text(), "44/1000");
    EXPECT_FALSE(book->tips->activeSelf());
    // The view (850 high) covers pages 0..2 at the top: the items of pages 0, 1 and 2 exist.
    for (auto& [word, item] : book->itemCache) EXPECT_LE(book->wordDatas[word].page, 2) << word;
    const size_t live = book->itemCache.size();
    EXPECT_LT(live, book->wordDatas.size());
    ASSERT_TRUE(book->itemCache.contains("一丘之貉"));
    EXPECT_EQ(book->itemCache["一丘之貉"]->data, "一丘之貉");

    // Scrolled down by two pages: the first two pages give their items back to the pool.
    book->wordScroller->content->anchoredPosition = {0, 800};
    book->OnScroll();
    for (auto& [word, item] : book->itemCache) EXPECT_GE(book->wordDatas[word].page, 2) << word;
    EXPECT_GT(book->wordPool->gameObject()->children().size(), 0u);

    // Removing an idiom (as the detail panel does) takes it out of the book's places.
    book->wordScroller->content->anchoredPosition = {0, 0};
    ASSERT_FALSE(player.DelIdiom("一丘之貉").has_value());
    EXPECT_FALSE(book->wordDatas.contains("一丘之貉"));
    EXPECT_FALSE(book->itemCache.contains("一丘之貉"));
    EXPECT_EQ(book->numLabel->text(), "43/1000");
}

TEST_F(WordMenuTest, TheCloseButtonIsWholeOnScreenAndClosesTheBook) {
    auto* book = OpenBook();
    ASSERT_NE(book, nullptr);
    rt().RunFor(1); // popped in
    const auto close = engine::ScreenRectOf(book->closeBtn->transform());
    const auto& screen = engine::Screen::Get();
    EXPECT_GE(close.x, 0);
    EXPECT_GE(close.y, 0);
    EXPECT_LE(close.x + close.width, static_cast<float>(screen.width));
    EXPECT_LE(close.y + close.height, static_cast<float>(screen.height));
    const auto count = engine::ScreenRectOf(book->numLabel->transform());
    EXPECT_LE(count.x + count.width, close.x + close.width / 2) << "the count stays clear of it";
    engine::Handle<WordMenuPannel> window(book);
    ASSERT_TRUE(testsupport::Tap(book->closeBtn->gameObject()));
    rt().RunFor(1);
    EXPECT_FALSE(window && window->gameObject()->activeInHierarchy());
}

TEST_F(WordMenuTest, EmptyBookShowsTheTip) {
    auto* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->tips->activeSelf());
    EXPECT_FALSE(book->wordScroller->gameObject()->activeSelf());
    EXPECT_EQ(book->numLabel->text(), "0/1000");
}

} // namespace
