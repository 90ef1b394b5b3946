// The retinue strip, built in code under a node like the home window's "WifeScroll": its two
// rows, scrolling past eight, the empty place, the speech bubble on the virtual clock and the
// presentation of a new member.

#include "tests/game/home/HomePartsScene.h"

#include "engine/ui/ScrollRect.h"
#include "game/home/wife/HomeEmptyWIfe.h"
#include "game/home/wife/HomeWife.h"
#include "game/home/wife/HomeWifeScroll.h"
#include "game/home/wife/WifeLayer.h"
#include "game/puzzle/TipBubble.h"

#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace homeparts {
namespace {

using game::HomeWifeScroll;

class WifeScrollTest : public HomePartsScene {
protected:
    HomeWifeScroll* Make(int members) {
        me().wives.resize(static_cast<size_t>(members));
        std::iota(me().wives.begin(), me().wives.end(), 1);
        node = engine::GameObject::Create("WifeScroll", gameUI());
        node->transform()->sizeDelta = {640, 520};
        strip = HomeWifeScroll::AttachTo(node);
        if (strip) strip->UpdateInfo();
        rt().RunFrames(5);
        return strip;
    }
    // 'F' or 'B' for each member, in retinue order.
    std::string Rows() const {
        std::string out;
        for (const auto& w : strip->AllWifeList)
            out += w->gameObject()->parent() == strip->FrontFahter->gameObject() ? 'F' : 'B';
        return out;
    }
    float BubbleScale() const { return strip->WifeBubble->transform()->localScale.x; }

    engine::GameObject* node = nullptr;
    HomeWifeScroll* strip = nullptr;
};

TEST_F(WifeScrollTest, MembersStandInTwoRowsAndScrollPastEight) {
    struct Case {
        int members;
        const char* rows;
        bool scrolls;
    } cases[] = {
        {3, "FFF", false},
        {5, "FFFFF", false},
        {8, "FFFFFBBB", false},
        {9, "FFFFFBBBB", true},
        {13, "FFFFFBBBBBFBF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        ASSERT_NE(Make(c.members), nullptr);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(strip->CanHorizontal(), c.scrolls);
        EXPECT_EQ(strip->scrollRect->horizontal, c.scrolls);
        auto* content = strip->content();
        if (c.scrolls) {
            // The last members at the strip's right edge.
            const float right = content->localPosition().x + content->rect().max().x;
            EXPECT_NEAR(right, strip->transform()->rect().max().x, 0.5f);
            EXPECT_GT(content->rect().width, 640);
        } else {
            EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
        }
        for (const auto& w : strip->AllWifeList)
            EXPECT_NE(w->WifeObj.Get(), nullptr) << "figure loaded for " << w->WifeID;
        engine::Destroy(node);
        rt().RunFrames(1);
    }
}

TEST_F(WifeScrollTest, ARefreshKeepsTheSlotsOfUnchangedMembers) {
    Make(4);
    auto* first = strip->AllWifeList[0].Get();
    auto* figure = first->WifeObj.Get();
    me().wives = {1, 3, 4, 6};
    strip->UpdateInfo();
    rt().RunFrames(5);
    ASSERT_EQ(strip->AllWifeList.size(), 4u);
    EXPECT_EQ(strip->AllWifeList[0].Get(), first);
    EXPECT_EQ(first->WifeObj.Get(), figure);
    EXPECT_EQ(strip->AllWifeList[3]->WifeID, 6);
}

TEST_F(WifeScrollTest, TheEmptyPlaceTakesTheRowTheNextMemberWould) {
    struct Case {
        int members;
        bool front;
    } cases[] = {{0, true}, {4, true}, {5, false}, {9, false}, {10, true}, {11, false}, {12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        Make(c.members);
        strip->SetLastOne(true);
        rt().RunFrames(2);
        ASSERT_TRUE(strip->CreateLastOne);
        auto* row = c.front ? strip->FrontFahter.Get() : strip->BackFahter.Get();
        EXPECT_EQ(strip->CreateLastOne->gameObject()->parent(), row->gameObject());
        EXPECT_EQ(strip->CreateLastOne->gameObject()->GetSiblingIndex(), 0);
        strip->SetLastOne(false);
        rt().RunFrames(2);
        EXPECT_FALSE(strip->CreateLastOne);
        engine::Destroy(node);
        rt().RunFrames(1);
    }
}

TEST_F(WifeScrollTest, ALineEveryEightSecondsAndASpeakerWaitsFourteenCycles) {
    Make(1);
    const int id = strip->AllWifeList[0]->WifeID;
    Seconds(3.9);
    EXPECT_FLOAT_EQ(BubbleScale(), 0);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(BubbleScale(), 1) << "grown 0.5 s after the 4th second";
    EXPECT_EQ(strip->WifeBubble->tipLabel->text(), "学而不厌，今天也多\n认一个成语吧！");
    EXPECT_EQ(strip->hasTalkWifeDic.at(id), 112);
    Seconds(4);
    EXPECT_FLOAT_EQ(BubbleScale(), 0) << "shrunk at the 8th second";
    // The only retainer in the band spoke: no line in the next 14 cycles, then one again.
    for (int cycle = 1; cycle <= 14; ++cycle) {
        Seconds(8);
        EXPECT_FLOAT_EQ(BubbleScale(), 0) << "cycle " << cycle;
    }
    Seconds(4);
    EXPECT_FLOAT_EQ(BubbleScale(), 1) << "the 15th cycle after";
}

TEST_F(WifeScrollTest, TheBubbleHidesWithTheStripAndTheLinesStartAfreshOnReturn) {
    Make(2);
    Seconds(4.6);
    EXPECT_FLOAT_EQ(BubbleScale(), 1);
    node->SetActive(false);
    EXPECT_FLOAT_EQ(BubbleScale(), 0);
    node->SetActive(true);
    Seconds(3.9);
    EXPECT_FLOAT_EQ(BubbleScale(), 0);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(BubbleScale(), 1) << "the other retainer, the first still cooling down";
    EXPECT_EQ(strip->hasTalkWifeDic.size(), 2u);
}

TEST_F(WifeScrollTest, ANewMemberIsScrolledIntoViewAndPopsInWithTheJoinEffect) {
    Make(12);
    me().wives.insert(me().wives.begin() + 3, 13);
    strip->UpdateInfo();
    strip->ShowNewWife(3);
    rt().RunFrames(3);
    auto& slot = strip->AllWifeList[3];
    ASSERT_EQ(slot->WifeID, 13);
    Seconds(0.3);
    ASSERT_TRUE(slot->WifeObj);
    EXPECT_FALSE(slot->WifeObj->activeSelf()) << "hidden until it pops in";
    // The slot stands at the strip's middle.
    const engine::Vector3 world = slot->transform()->position();
    EXPECT_NEAR(strip->transform()->InverseTransformPoint({world.x, world.y}).x, 0, 1);
    Seconds(0.8);
    EXPECT_TRUE(slot->WifeObj->activeSelf());
    EXPECT_NE(slot->gameObject()->FindChild("upgrade(Clone)"), nullptr);
    EXPECT_EQ(slot->gameObject()->GetChild(0)->name(), "upgrade(Clone)") << "drawn behind the figure";
    Seconds(0.5);
    EXPECT_NEAR(slot->WifeObj->transform()->localScale.x, 1, 0.01);
}

TEST_F(WifeScrollTest, AnIndexOutsideTheListOnlyHidesTheBubble) {
    Make(3);
    Seconds(4.6);
    EXPECT_FLOAT_EQ(BubbleScale(), 1);
    strip->ShowNewWife(-1);
    rt().RunFrames(3);
    EXPECT_FLOAT_EQ(BubbleScale(), 0);
    for (const auto& w : strip->AllWifeList)
        EXPECT_TRUE(w->WifeObj->activeSelf());
}

TEST_F(WifeScrollTest, TappingAFigureOpensTheHandbookOnIt) {
    Make(3);
    ASSERT_TRUE(testsupport::Tap(strip->AllWifeList[1]->gameObject()));
    rt().RunFrames(40);
    auto* handbook = gameUI()->GetComponentInChildren<game::WifeLayer>();
    ASSERT_NE(handbook, nullptr);
    EXPECT_EQ(handbook->m_selectWife, 2);
}

// The screen box of what `go` draws: its graphics and theirs below it.
engine::Rect DrawnRect(engine::GameObject* go) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto* g : go->GetComponentsInChildren<engine::Graphic>(false)) {
        engine::Rect r = engine::ScreenRectOf(g->transform());
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    }
    return x1 > x0 ? engine::Rect{x0, y0, x1 - x0, y1 - y0} : engine::Rect{};
}

// The share of the pixels inside `box` that differ between two frames of the same size.
double ChangedShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h, engine::Rect box) {
    const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
    const int x1 = std::min(w, static_cast<int>(box.x + box.width)), y1 = std::min(h, static_cast<int>(box.y + box.height));
    int changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30) ++changed;
        }
    return all ? static_cast<double>(changed) / all : 0;
}

TEST_F(WifeScrollTest, TheStripDrawsItsFiguresTheEmptyPlaceAndTheBubble) {
    engine::OffscreenRenderDevice device;
    engine::UISystem::Get().SetDevice(&device);
    Make(7); // with the empty place, eight: all on the screen
    strip->SetLastOne(true);
    node->transform()->anchoredPosition = {0, -200};
    Seconds(4.6);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(rgba, w, h));
    // Ink where the figures stand: dark outline pixels in the strip's band of the screen.
    int ink = 0;
    for (int y = h / 2 - 100; y < h / 2 + 400 && y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            if (p[0] < 80 && p[1] < 80 && p[2] < 80) ++ink;
        }
    EXPECT_GT(ink, 2000);
    // Kept for a look: IC_SHOT_DIR=folder.
    if (const char* dir = std::getenv("IC_SHOT_DIR")) engine::SavePng(std::string(dir) + "/wife_strip.png", rgba, w, h);

    // The empty place and the speaking bubble are drawn where they stand: not drawing them changes
    // their own boxes on the screen.
    ASSERT_TRUE(strip->CreateLastOne);
    ASSERT_FLOAT_EQ(BubbleScale(), 1);
    const engine::Rect empty = DrawnRect(strip->CreateLastOne->gameObject());
    const engine::Rect bubble = DrawnRect(strip->WifeBubble->gameObject());
    ASSERT_GT(empty.width * empty.height, 400);
    ASSERT_GT(bubble.width * bubble.height, 400);
    // One after the other, only its drawing goes: the rows keep their layout.
    auto without = [&](engine::GameObject* go) {
        for (auto* g : go->GetComponentsInChildren<engine::Graphic>(false)) g->SetEnabled(false);
        rt().RunFrames(1);
        std::vector<uint8_t> after;
        EXPECT_TRUE(device.ReadPixels(after, w, h));
        return after;
    };
    const auto noEmpty = without(strip->CreateLastOne->gameObject());
    // The empty place is a dashed outline and a caption: few of its box's pixels.
    EXPECT_GT(ChangedShare(rgba, noEmpty, w, h, empty), 0.02) << "the empty place";
    const auto noBubble = without(strip->WifeBubble->gameObject());
    EXPECT_GT(ChangedShare(noEmpty, noBubble, w, h, bubble), 0.2) << "the bubble";
    engine::UISystem::Get().SetDevice(nullptr);
}

} // namespace
} // namespace homeparts
