// The reward popup: one window works through the queue in order, each item closed by a tap; energy
// icons fly to the energy bar; a retainer is granted by the popup itself; the key values are
// asked for once, when the queue has run empty.

#include "tests/game/home/HomePartsScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/rewards/ItemReceiveLayer.h"

namespace homeparts {
namespace {

using game::ItemReceiveData;
using game::ItemReceiveLayer;
using game::ItemType;

// Feeds rewards to the popup and follows them through taps, checking the item on show, the icons
// in flight, the player's record and the requests the fake server received. Show adds items to a
// queue shared by all requests, the single window takes the front one out to display it, and
// closing an item brings up the next until the window goes. What a tap grants depends on the type:
// energy is already the caller's to grant, while a retainer enters wives only when taken. For a
// retainer the count passed in is its id, not an amount.
ItemReceiveData Item(ItemType type, int count, bool fly = false, bool twice = false) {
    ItemReceiveData d;
    d.node = game::ItemNode::ParseOneItem(type, count);
    d.needFly = fly;
    d.showDouble = twice;
    return d;
}

class ItemReceiveTest : public HomePartsScene {
protected:
    ItemReceiveLayer* Popup() { return ItemReceiveLayer::instance(); }
    // Windows are counted in the scene because instance() could not reveal a second one. Those
    // already marked for destruction are left out, as they can still be listed among the children.
    int Windows() const {
        int n = 0;
        for (const auto& child : gameUI()->children())
            if (child->GetComponent<ItemReceiveLayer>() && !child->IsDestroyPending()) ++n;
        return n;
    }
    // An ASSERT that fails here leaves only this helper, not the test that called it, so it guards
    // the tap and nothing after it.
    void Take() {
        ASSERT_NE(Popup(), nullptr);
        ASSERT_TRUE(testsupport::Tap(Popup()->btnNormal->gameObject()));
    }
    std::string CountText() { return Popup()->labelCount->text(); }
};

TEST_F(ItemReceiveTest, ThreeQueuedItemsShowOneAfterAnotherAndTheEnergyFliesToTheBar) {
    Online();
    server.SetUser({{"energy", 25}, {"tipCnt", 7}});
    MakeEnergyBar();
    std::vector<ItemReceiveData> items{Item(ItemType::Energy, 10, true), Item(ItemType::Tip, 5), Item(ItemType::Wife, 8)};
    // Only this item gets a target. A flight needs both needFly and transformTo; the last energy
    // item has neither and adds no icons.
    items[0].transformTo = energyBar;
    auto queued = ItemReceiveLayer::Show(std::move(items));
    EXPECT_TRUE(queued.IsCompleted()) << "done once queued";
    // A further request while it is open only queues.
    ItemReceiveLayer::Show(Item(ItemType::Energy, 3)).Forget();
    Seconds(1);
    EXPECT_EQ(Windows(), 1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentReward().node.type, ItemType::Energy);
    EXPECT_EQ(CountText(), "x10");
    EXPECT_TRUE(Popup()->imgIcon->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Popup()->imgIcon->transform()->localScale.x, 1.8f);
    // Four items were requested and the one on show has left the queue, which leaves three.
    EXPECT_EQ(ItemReceiveLayer::queued().size(), 3u);

    Take();
    rt().RunFrames(50);
    EXPECT_EQ(FlyingIcons(), 10) << "ten icons on their way to the bar";
    Seconds(1.5);
    EXPECT_EQ(Popup()->currentReward().node.type, ItemType::Tip);
    EXPECT_EQ(CountText(), "x5");
    // The icon's scale follows the item type, so the reused window has to change it from 1.8 for
    // energy to 1.5 for hints.
    EXPECT_FLOAT_EQ(Popup()->imgIcon->transform()->localScale.x, 1.5f);
    EXPECT_FALSE(Popup()->btnDouble->gameObject()->activeSelf());
    // Alone, the take button sits in the centre; with the double button beside it, the two stand
    // at -150 and 150.
    EXPECT_FLOAT_EQ(Popup()->btnNormal->transform()->anchoredPosition.x, 0);

    Take();
    Seconds(1.5);
    EXPECT_EQ(Popup()->currentReward().node.type, ItemType::Wife);
    EXPECT_FALSE(Popup()->labelCount->gameObject()->activeSelf());
    EXPECT_TRUE(Popup()->wifeName->activeSelf());
    EXPECT_EQ(Popup()->wifeName->FindChild("name")->GetComponent<engine::Text>()->text(), "柳清笙");
    ASSERT_NE(Popup()->figure(), nullptr);
    EXPECT_EQ(me().wives, std::vector<int>{}) << "granted when taken";
    EXPECT_TRUE(server.Received("game/player/keyInfo").empty());

    Take();
    Seconds(1.5);
    EXPECT_EQ(me().wives, std::vector<int>{8});
    EXPECT_EQ(Popup()->currentReward().node.count, 3) << "the request queued while open comes last";
    EXPECT_EQ(Popup()->rewardObj->childCount(), 0) << "the figure went with its item";
    Take();
    Seconds(1.5);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Windows(), 0);
    // Four items lead to one request. Asking earlier would let the reply overwrite the record
    // while rewards were still waiting to be taken.
    EXPECT_EQ(server.Received("game/player/keyInfo").size(), 1u);
    EXPECT_EQ(iconsLanded, 10);
    EXPECT_EQ(me().energy, 25) << "the server's key values overwrite the local ones";

    // The next request opens a new window.
    ItemReceiveLayer::Show(Item(ItemType::Tip, 1)).Forget();
    rt().RunFrames(2);
    EXPECT_EQ(Windows(), 1);
}

TEST_F(ItemReceiveTest, ARetainerTakenBeforeItsFigureArrivesLeavesNoFigureBehind) {
    ItemReceiveLayer::Show({Item(ItemType::Wife, 12, false, true), Item(ItemType::Tip, 5)}).Forget();
    // No frame has run since Show, so the item is set up at once while its figure is still
    // loading. The direct click below uses that gap: the figure arrives after its item has gone
    // and must not be attached to the hints that follow.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->currentReward().showDouble) << "a retainer is never doubled";
    EXPECT_FALSE(Popup()->btnDouble->gameObject()->activeSelf());
    Popup()->OnBtnNormalClick(); // before the figure has loaded
    Seconds(1.5);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentReward().node.type, ItemType::Tip);
    EXPECT_EQ(Popup()->rewardObj->childCount(), 0);
    EXPECT_EQ(Popup()->figure(), nullptr);
    EXPECT_EQ(me().wives, std::vector<int>{12});
    EXPECT_EQ(FlyingIcons(), 0);
}

TEST_F(ItemReceiveTest, DoublingAfterAVideoGrantsTheAmountAgainAndReportsIt) {
    Online();
    server.SetUser({{"energy", 50}});
    MakeEnergyBar();
    // One answer for each of the two taps: the first video is not completed, the second is. The
    // hook removes an answer each time it is asked.
    std::vector<bool> answers{false, true};
    game::UiHooks::Instance().playRewardVideo.Substitute(
        [&answers](std::string type, engine::Vector3, bool record) {
            EXPECT_EQ(type, "OnReceiveLayerDoubleClick");
            EXPECT_TRUE(record);
            bool a = answers.front();
            answers.erase(answers.begin());
            return engine::Task<bool>::FromResult(a);
        });
    me().energy = 20; // the first 10 already granted by the caller
    auto item = Item(ItemType::Energy, 10, true, true);
    item.transformTo = energyBar;
    ItemReceiveLayer::Show(item).Forget();
    Seconds(1);
    EXPECT_FLOAT_EQ(Popup()->btnNormal->transform()->anchoredPosition.x, -150);
    EXPECT_FLOAT_EQ(Popup()->btnDouble->transform()->anchoredPosition.x, 150);

    ASSERT_TRUE(testsupport::Tap(Popup()->btnDouble->gameObject()));
    Seconds(0.5);
    EXPECT_EQ(me().energy, 20) << "no video, no extra";
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->btnNormal->interactable);

    ASSERT_TRUE(testsupport::Tap(Popup()->btnDouble->gameObject()));
    rt().RunFrames(5);
    // 20 plus the extra 10. This is read after only five frames, because the popup asks for the
    // key values once its queue is empty and this server would answer with 50.
    EXPECT_EQ(me().energy, 30);
    Seconds(3);
    // Both tens fly, the original and the extra one, whereas the claim below reports only the
    // extra 10.
    EXPECT_EQ(iconsLanded, 20);
    auto claims = server.Received("game/welfare/got-free-reward");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].Field("type"), "energy");
    EXPECT_EQ(claims[0].Field("num"), "10");
    EXPECT_EQ(claims[0].Field("isVideo"), "False");
}

// The item asks to fly but names no target, and no energy bar is made. The popup must skip the
// flight and still close instead of waiting for icons that never land.
TEST_F(ItemReceiveTest, FlightWithoutATargetFliesNothingAndCloses) {
    ItemReceiveLayer::Show(Item(ItemType::Energy, 4, true)).Forget();
    Seconds(1);
    Take();
    Seconds(1.5);
    EXPECT_EQ(FlyingIcons(), 0);
    EXPECT_EQ(iconsLanded, 0);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ItemReceiveTest, ServerGiftsReachThePopupThroughThePlayerRules) {
    Online();
    server.SetGifts({{{"gtype", 1}, {"gid", -1}, {"count", 6}}, {{"gtype", 11}, {"gid", 15}, {"count", 1}}});
    auto check = me().CheckHasGift(true, {0, 0, 0});
    ASSERT_TRUE(Finish(check, 600));
    EXPECT_TRUE(check.Result());
    rt().RunFrames(30);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentReward().node.type, ItemType::Energy);
    EXPECT_EQ(Popup()->currentReward().node.count, 6);
    EXPECT_EQ(ItemReceiveLayer::queued().size(), 1u);
    // The second gift becomes a node with count 15, taken from its gid and not from its count of
    // 1, in line with retainers carrying their id there. It is the only one queued because the
    // energy is already on show.
    EXPECT_EQ(ItemReceiveLayer::queued().front().node.count, 15);
}

} // namespace
} // namespace homeparts
