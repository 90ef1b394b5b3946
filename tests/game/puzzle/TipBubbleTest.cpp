// The bubble's line breaking: a mark that would open a line stays at the end of the one before.

#include "game/puzzle/TipBubble.h"

#include <gtest/gtest.h>

namespace {

TEST(TipBubbleTest, LinesOfNCharactersKeepPunctuationOffTheirStart) {
    struct Case {
        const char* text;
        int perLine;
        const char* lines;
        bool pulled;
    } cases[] = {
        {"学而不厌，今天也多认一个成语吧！", 9, "学而不厌，今天也多\n认一个成语吧！", false},
        {"一字之差，意思可就差远啦。", 4, "一字之差，\n意思可就\n差远啦。", true},
        {"十年寒窗", 4, "十年寒窗", false},
        {"ab cd", 2, "ab \ncd", true},
        {"", 9, "", false},
        {"你好！！", 2, "你好！\n！", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool pulled = false;
        EXPECT_EQ(game::TipBubble::BreakLines(c.text, c.perLine, pulled), c.lines);
        EXPECT_EQ(pulled, c.pulled);
    }
}

} // namespace
