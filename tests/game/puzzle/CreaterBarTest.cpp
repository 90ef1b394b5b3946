// The author's bar over the board: shown with the name and avatar of a player's level, hidden for a
// level that names nobody.

#include "tests/game/puzzle/BoardScene.h"

#include "game/data/net/RemoteImageUI.h"
#include "game/puzzle/CreaterBar.h"

#include <gtest/gtest.h>

namespace {

class CreaterBarTest : public boardtest::BoardScene {
protected:
    game::CreaterBar* Bar() const { return window->GetComponentInChildren<game::CreaterBar>(true); }
    void Start(const std::string& name, const std::string& headImg) {
        auto level = std::make_shared<game::ConfFirst>(*boardtest::FirstLevel());
        level->name = name;
        level->headImg = headImg;
        Load(level);
        board->eventBus->Fire(game::BoardEvent::StartChallenge);
        rt().RunFrames(2);
    }
};

TEST_F(CreaterBarTest, ShowsTheAuthorOnlyOfALevelThatNamesOne) {
    ASSERT_NE(Bar(), nullptr);
    rt().RunFrames(2);
    EXPECT_FALSE(Bar()->gameObject()->activeSelf()) << "a packaged level names nobody";

    Start("墨池听雨", "http://127.0.0.1:1/avatar/3.png");
    ASSERT_TRUE(Bar()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Bar()->labelName->text(), "墨池听雨");
    EXPECT_EQ(Bar()->imgHead->Url(), "http://127.0.0.1:1/avatar/3.png");

    // A long name is cut to the label with an ellipsis.
    Start("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸", "");
    const std::string shown = Bar()->labelName->text();
    EXPECT_TRUE(shown.ends_with("...")) << shown;

    Start("", "");
    EXPECT_FALSE(Bar()->gameObject()->activeSelf());
}

} // namespace
