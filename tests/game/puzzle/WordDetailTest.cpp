// The idiom detail panel: characters and readings, a missing or blank source, the book buttons
// with the book's limit, the report, and the finish screen's idioms opening it.

#include "tests/game/puzzle/PuzzleWindowScene.h"

#include "engine/ui/Text.h"
#include "game/data/player/RedDotMgr.h"
#include "game/puzzle/IdiomWord.h"
#include "game/puzzle/WordDetail.h"
#include "game/puzzle/WordMenuPannel.h"

using namespace boardtest;

namespace {

class WordDetailTest : public PuzzleWindowScene {
protected:
    // Show finishes over later frames, so Finish runs it to its end before the result is read. The
    // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    // Without a panel object the result is null.
    game::WordDetail* OpenDetail(const std::string& word) {
        auto shown = game::WordDetail::Show(word);
        EXPECT_TRUE(Finish(shown));
        auto* go = shown.Result();
        return go ? go->GetComponent<game::WordDetail>() : nullptr;
    }
    static std::string TextOf(const engine::Handle<engine::Text>& t) { return t->text(); }
};

// A plain TEST without the window fixture: ReadingPart is static and works on the text alone.
TEST(WordDetailReading, SplitAtSingleSpacesEmptyPastTheEnd) {
    struct Case {
        const char* pron;
        size_t i;
        const char* part;
    } cases[] = {{"yī qiū zhī hé", 0, "yī"}, {"yī qiū zhī hé", 3, "hé"}, {"yī qiū", 2, ""},
                 {"", 0, ""},                {"yī qiū", 5, ""},           {"a  b", 2, "b"}};
    // Two spaces in a row enclose an empty part: "a  b" splits into "a", "" and "b", so index 2
    // gives "b". An index past the last part, such as 2 in "yī qiū", gives an empty string.
    for (const auto& c : cases) EXPECT_EQ(game::WordDetail::ReadingPart(c.pron, c.i), c.part) << c.pron << " " << c.i;
}

TEST_F(WordDetailTest, ShowsCharactersReadingsMeaningAndSource) {
    auto* panel = OpenDetail("一丘之貉");
    ASSERT_NE(panel, nullptr);
    const char* chars[] = {"一", "丘", "之", "貉"};
    const char* prons[] = {"yī", "qiū", "zhī", "hé"};
    // Character and reading share an index: label 1 shows 丘 above or beside its own qiū, taken
    // from the second part of the reading text.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TextOf(panel->wordLabels[i]), chars[i]);
        EXPECT_EQ(TextOf(panel->pronLabels[i]), prons[i]);
    }
    EXPECT_EQ(TextOf(panel->explLabel), "同一个山丘上的貉，比喻彼此一样坏。");
    EXPECT_TRUE(panel->sourceLabel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->fromLabel->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel->reportLabel), "报错");

    // No source: the line and its caption go.
    auto* bare = OpenDetail("一丝一毫");
    // The label objects themselves are switched off, not just emptied, and the caption goes
    // together with the source.
    EXPECT_FALSE(bare->sourceLabel->gameObject()->activeSelf());
    EXPECT_FALSE(bare->fromLabel->gameObject()->activeSelf());

    // No information at all, and a shorter text: empty readings and labels past its end.
    auto* unknown = OpenDetail("天地");
    // 天地 fills labels 0 and 1; the label at index 2 has no character and must be empty.
    EXPECT_EQ(TextOf(unknown->wordLabels[1]), "地");
    EXPECT_EQ(TextOf(unknown->wordLabels[2]), "");
    EXPECT_EQ(TextOf(unknown->pronLabels[0]), "");
    EXPECT_EQ(TextOf(unknown->explLabel), "");
    EXPECT_FALSE(unknown->sourceLabel->gameObject()->activeSelf());

    // Opened by its path with no idiom: an empty panel, not a failed show.
    auto* opened = game::UIManager::ShowUISync(std::string(game::WordDetail::UIPATH));
    ASSERT_NE(opened, nullptr);
    auto* none = opened->GetComponent<game::WordDetail>();
    EXPECT_EQ(none->word, "");
    EXPECT_EQ(TextOf(none->wordLabels[0]), "");
    EXPECT_EQ(TextOf(none->explLabel), "");
}

TEST_F(WordDetailTest, BookAddAndRemoveAndTheLimit) {
    auto& player = game::PlayerData::Instance();
    auto* panel = OpenDetail("一丘之貉");
    EXPECT_TRUE(panel->wordMenuBtn->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel->wordTip), "随时复习");
    // A lambda, so the number of marks is read afresh at each check.
    const auto marks = [] { return game::RedDotMgr::Instance().redDotInfos["AddIdiom"].size(); };
    ASSERT_TRUE(testsupport::Tap(panel->wordMenuBtn->gameObject()));
    EXPECT_TRUE(player.IsIdiomRecorded("一丘之貉"));
    EXPECT_EQ(marks(), 1u) << "with the book closed the idiom is marked new";
    // The two buttons take turns: adding the idiom hides the add button and shows the delete
    // button, and removing it brings the add button back.
    EXPECT_FALSE(panel->wordMenuBtn->gameObject()->activeSelf());
    EXPECT_TRUE(panel->delWordBtn->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel->wordTip), "已加入生词本");
    ASSERT_TRUE(testsupport::Tap(panel->delWordBtn->gameObject()));
    EXPECT_FALSE(player.IsIdiomRecorded("一丘之貉"));
    EXPECT_TRUE(panel->wordMenuBtn->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel->wordTip), "随时复习");

    // With the book window open the book shows the idiom itself: no new-entry mark.
    auto book = game::WordMenuPannel::Show();
    ASSERT_TRUE(Finish(book));
    rt().RunFrames(1);
    // From here on the handlers are called directly instead of through a tap on the button.
    panel->OnWordMenuBtnTap();
    EXPECT_TRUE(player.IsIdiomRecorded("一丘之貉"));
    // Zero also means that the mark from the first add did not stay behind.
    EXPECT_EQ(marks(), 0u);
    // The idiom has to leave the book again, or the check on the full book below would find it
    // already recorded.
    panel->OnDelWordBtnTap();
    engine::Destroy(book.Result());
    rt().RunFrames(1);

    // A full book refuses the 1001st idiom; the panel stays as it was.
    for (int i = 0; player.collectIdiom.size() < 1000; ++i) player.collectIdiom.insert("词" + std::to_string(i));
    panel->OnWordMenuBtnTap();
    EXPECT_FALSE(player.IsIdiomRecorded("一丘之貉"));
    EXPECT_TRUE(panel->wordMenuBtn->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel->wordTip), "随时复习");
}

TEST_F(WordDetailTest, ReportDisablesTheButtonAndIsRememberedNextTime) {
    auto* panel = OpenDetail("一丝一毫");
    panel->OnReportBtnTap();
    // The button and its label are read a few frames after the report.
    rt().RunFrames(3);
    EXPECT_FALSE(panel->iconReport->interactable);
    EXPECT_EQ(TextOf(panel->reportLabel), "已报错");
    // The panel is shown anew for the same idiom, so the disabled button and 已报错 must come from
    // the remembered report, not from the tap handler.
    auto* again = OpenDetail("一丝一毫");
    EXPECT_FALSE(again->iconReport->interactable);
    EXPECT_EQ(TextOf(again->reportLabel), "已报错");
}

TEST_F(WordDetailTest, ListItemTakesOnlyTextAndOpensThePanel) {
    auto* go = engine::GameObject::Create("Item", gameUI());
    // The item is put together by hand, with its label on the same object, so SetData can be tried
    // without a list.
    auto* item = go->AddComponent<game::IdiomWord>();
    item->wordLabel = go->AddComponent<engine::Text>();
    item->SetData(game::MakeListValue(std::string("一丘之貉")));
    EXPECT_EQ(item->wordLabel->text(), "一丘之貉");
    item->SetData(game::MakeListValue(7));
    // The stored idiom is cleared while the label keeps the old text, so after a non-text element
    // data and label differ.
    EXPECT_EQ(item->data, "");
    EXPECT_EQ(item->wordLabel->text(), "一丘之貉") << "a non-text element leaves the label";
    // A valid idiom is set again before the click, since the panel opens for the item's current
    // data.
    item->SetData(game::MakeListValue(std::string("一丝一毫")));
    auto opened = item->OnClick();
    ASSERT_TRUE(Finish(opened));
    // The click's own result is not used; the panel is looked up under the UI root, which shows
    // that it really opened there.
    auto* panel = gameUI()->GetComponentInChildren<game::WordDetail>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->word, "一丝一毫");
}

} // namespace
