/*
 * Runs the game's own dialogs from the project's window files on the frame loop, and taps their
 * real buttons. The boxes and masks are looked up by name under the window parent, ignoring those
 * already marked for destruction. Two kinds of result are checked: actions called by a button, and
 * the confirmation's task, which ends with an answer. Timing matters throughout: loads, entrance
 * and exit animations, the answer's poll and the click guard all need frames, so the tests run
 * some before they tap or count. Tests that loop over cases remove what a case left open before
 * the next one starts.
 */
#include "game/core/GameUtil.h"
#include "game/ui/dialogs/CommonConfirm.h"
#include "game/ui/dialogs/CommonTip.h"
#include "game/ui/dialogs/ErrorBox.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/screen/LogicScreen.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/window/TopUIOrder.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/dialogs/Waiting.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <optional>

using namespace engine;
using game::CommonConfirm;
using game::CommonConfirmParam;
using game::CommonConfirmState;

namespace {

// The game's own dialog window files, on the real frame loop.
class DialogsTest : public uitest::UiTestScene {
protected:
    // Destroy only marks an object until the frame carries it out, so a marked box must not count
    // as being on screen.
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : gameUI()->children())
            n += c->name() == name && !c->IsDestroyPending();
        return n;
    }
    // Gives the first live match in sibling order, the lowest one drawn, or null. The pointer is
    // good only until that window is destroyed.
    GameObject* Find(const std::string& name) const {
        for (auto& c : gameUI()->children())
            if (c->name() == name && !c->IsDestroyPending()) return c.get();
        return nullptr;
    }
};

TEST_F(DialogsTest, ErrorBoxShowHideShowWhileLoadingLeavesExactlyOneBoxThatHideRemoves) {
    // No frame runs between these three calls, so the first load is still under way when the
    // second Show comes. Dropping the hidden load must not drop the new request, and keeping both
    // would give two boxes.
    game::ErrorBox::Show();
    game::ErrorBox::Hide(); // while the first box still loads
    game::ErrorBox::Show();
    rt().RunFrames(10);
    EXPECT_EQ(Count("ErrorBox"), 1);
    EXPECT_TRUE(game::ErrorBox::isShowing());
    GameObject* box = game::ErrorBox::current();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetChild(0)->name(), "GrayBG");

    game::ErrorBox::Hide();
    rt().RunFrame();
    EXPECT_EQ(Count("ErrorBox"), 0);
    game::ErrorBox::Hide(); // again: nothing
    EXPECT_FALSE(game::ErrorBox::isShowing());
}

TEST_F(DialogsTest, ErrorBoxShownTwiceIsOneBoxAndAHideDuringTheLoadLeavesNone) {
    game::ErrorBox::Show();
    game::ErrorBox::Show();
    rt().RunFrames(10);
    EXPECT_EQ(Count("ErrorBox"), 1);
    // Shows are not counted: two of them are undone by a single Hide.
    game::ErrorBox::Hide();
    rt().RunFrame();

    game::ErrorBox::Show();
    game::ErrorBox::Hide();
    // Gives the load time to finish, so a box that appeared in spite of the Hide would be seen
    // here.
    rt().RunFrames(10);
    EXPECT_EQ(Count("ErrorBox"), 0);
    game::ErrorBox::Show(); // a later show shows exactly one
    rt().RunFrames(10);
    EXPECT_EQ(Count("ErrorBox"), 1);
}

TEST_F(DialogsTest, TheWaitMaskIsOneAndOneHideRemovesIt) {
    game::Waiting::HideWaiting(); // nothing up: nothing happens
    game::Waiting::ShowWaiting();
    game::Waiting::ShowWaiting();
    // Counted before any frame has run: the mask is up as soon as the call returns, and the second
    // call added none.
    EXPECT_EQ(Count("Waiting"), 1);
    GameObject* mask = game::Waiting::current();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->FindChild("GrayBG"), nullptr); // no gray background
    // The event system stays on. The mask stops touches by being what they hit, unlike the block
    // used while a window opens.
    EXPECT_TRUE(InputOn());
    // The hit test below follows a frame, so the new mask has been laid out. The point is 332
    // pixels from the middle of the 1136 high screen, which shows that the mask reaches well
    // beyond the centre.
    rt().RunFrame();
    // It blocks what lies behind it.
    EXPECT_TRUE(testsupport::HitsObject(mask, {320, 900}));
    game::Waiting::HideWaiting();
    rt().RunFrame();
    EXPECT_EQ(Count("Waiting"), 0);
}

TEST_F(DialogsTest, ANewerToastPushesTheOlderOneOutAndDrawsAboveIt) {
    game::InfoBox* first = game::InfoBox::Show("网络错误，请重试", 2);
    ASSERT_NE(first, nullptr);
    // Taken while the toast lives, so that its end can be checked after the pointer has gone
    // stale.
    Handle<game::InfoBox> firstHandle = first;
    EXPECT_EQ(game::InfoBox::last(), first);
    rt().RunFor(1);
    game::InfoBox* second = game::InfoBox::Show("上传关卡成功", 2);
    EXPECT_EQ(game::InfoBox::last(), second);
    // The older toast is still leaving at this moment, so the newer one needs a higher sorting
    // order to cover it.
    EXPECT_GT(second->gameObject()->GetComponent<Canvas>()->sortingOrder,
              firstHandle->gameObject()->GetComponent<Canvas>()->sortingOrder);
    // Left alone, the first toast would last 0.2 + 2 + 0.2 = 2.4 s. It is gone after about 1.25 s,
    // so it was the second one that pushed it out.
    rt().RunFor(0.25);
    EXPECT_TRUE(firstHandle.IsDestroyed());
    EXPECT_EQ(Count("InfoBox"), 1);
    // About 2.15 s into the second toast's 2.4 s. The next 0.4 s bring it to 2.55 s, past its end.
    rt().RunFor(1.9);
    EXPECT_EQ(Count("InfoBox"), 1); // 0.2 s in, 2 s in place, 0.2 s out
    rt().RunFor(0.4);
    EXPECT_EQ(Count("InfoBox"), 0);
    EXPECT_EQ(game::InfoBox::last(), nullptr);
    // Each toast gave its place back on leaving, so the shared order counter starts from 0 again.
    EXPECT_TRUE(game::TopUIOrder::uis().empty());
    EXPECT_EQ(game::TopUIOrder::order(), 0);
}

TEST_F(DialogsTest, AToastSlidesInStaysItsTimeAndIsSizedToItsText) {
    game::InfoBox* box = game::InfoBox::Show("网络错误，请重试", 3, {0, 100, 0});
    RectTransform* rt0 = box->transform();
    // Before the first frame the toast stands at its target; the slide moves it only once frames
    // run.
    EXPECT_EQ(rt0->anchoredPosition, (Vector2{0, 100}));
    float textWidth = box->info->preferredWidth();
    // The margins are fixed: 60 on the width and 50 on the height. A text 200 wide gives a toast
    // 260 wide.
    EXPECT_FLOAT_EQ(rt0->sizeDelta.x, textWidth + 60);
    EXPECT_FLOAT_EQ(rt0->sizeDelta.y, box->info->preferredHeight() + 50);
    rt().RunFrame();
    EXPECT_LT(rt0->anchoredPosition.y, 100); // starts 60 below and slides up
    rt().RunFor(0.25);
    EXPECT_EQ(rt0->anchoredPosition, (Vector2{0, 100}));
    // About 3.17 s have passed, just short of the 0.2 + 3 s at which it starts to leave. Another
    // 0.4 s take it past 3.4 s, when it is gone.
    rt().RunFor(2.9);
    EXPECT_EQ(rt0->anchoredPosition, (Vector2{0, 100}));
    rt().RunFor(0.4);
    EXPECT_EQ(Count("InfoBox"), 0);

    // A text wider than the logical screen gets a toast of the screen's width plus the margin.
    game::InfoBox* wide = game::InfoBox::Show(std::string(60, 'W'), 1);
    // The text's width is capped before the margin is added, so the toast itself may be 60 wider
    // than the logical screen.
    EXPECT_FLOAT_EQ(wide->transform()->sizeDelta.x, static_cast<float>(game::LogicScreen::width()) + 60);
}

struct ConfirmCase {
    const char* button;
    // Matters for OK only; the last case shows cancel closing the dialog in spite of false.
    bool hideOnOk;
    CommonConfirmState answer;
    bool staysOpen;
};

TEST_F(DialogsTest, TheConfirmationAnswersWithTheButtonTapped) {
    const ConfirmCase cases[] = {
        {"BtnOk", true, CommonConfirmState::confirm, false},
        {"BtnCancel", true, CommonConfirmState::cancel, false},
        {"BtnOk", false, CommonConfirmState::confirm, true},
        {"BtnCancel", false, CommonConfirmState::cancel, false}, // cancel always closes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.hideOnOk ? "" : ", not hidden on OK"));
        bool callerOk = false;
        CommonConfirmParam p;
        p.tip = "更新失败，请检查网络环境，稍后再试哦!";
        p.hideOnOk = c.hideOnOk;
        // The dialog's answer takes the place of this callback, so callers that await the answer
        // cannot also count on their own onOk.
        p.onOk = [&] { callerOk = true; }; // replaced by the answer
        auto answer = CommonConfirm::ShowConfirmAsync(p);
        EXPECT_FALSE(InputOn());
        // 60 frames are one second, enough for the load and the entrance; input comes back only
        // after both.
        rt().RunFrames(60); // opened, entrance done
        EXPECT_TRUE(InputOn());
        GameObject* dialog = Find("commonConfirm");
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(answer.IsCompleted());
        EXPECT_TRUE(testsupport::Tap(dialog->FindChild("Group/" + std::string(c.button))));
        double tapped = Now();
        ASSERT_TRUE(Finish(answer));
        // The answer is noticed by a poll, not by the tap. The worst case is one whole interval
        // plus one frame, 0.2 + 0.0167 s, and the last term allows for rounding.
        EXPECT_LE(Now() - tapped, 0.2 + 1 / 60.0 + 1e-6); // the next 200 ms poll
        EXPECT_EQ(answer.Result(), c.answer);
        EXPECT_FALSE(callerOk);
        rt().RunFor(0.5); // the exit animation
        EXPECT_EQ(Find("commonConfirm") != nullptr, c.staysOpen);
        // A dialog that stays open would be the first one Find meets in the next case.
        if (GameObject* left = Find("commonConfirm")) Destroy(left);
        rt().RunFrames(15); // let the buttons rest
    }
}

TEST_F(DialogsTest, AOneLineQuestionGetsAPanelOfItsLineHeightPlus260) {
    CommonConfirmParam p;
    p.tip = "确定购买吗？";
    p.textSize = 32;
    auto answer = CommonConfirm::ShowConfirmAsync(p);
    rt().RunFrames(5);
    GameObject* dialog = Find("commonConfirm");
    ASSERT_NE(dialog, nullptr);
    auto* confirm = dialog->GetComponent<CommonConfirm>();
    float line = confirm->labelTip->preferredHeight();
    // Between one and two font sizes high means that the text took a single line, which the sizes
    // below assume.
    EXPECT_GT(line, 32);
    EXPECT_LT(line, 2 * 32);
    EXPECT_EQ(confirm->groupAll->transform()->sizeDelta, (Vector2{480, line + 260}));
    EXPECT_EQ(confirm->labelTip->transform()->anchoredPosition, (Vector2{0, -0.5f * line - 80}));
    EXPECT_EQ(confirm->labelTip->fontSize, 32);

    // Closed from outside without an answer: the caller is not left waiting.
    Destroy(dialog);
    // The task must end although no button was tapped, and a vanished dialog counts as a cancel.
    // Otherwise the caller's coroutine would never resume.
    ASSERT_TRUE(Finish(answer));
    EXPECT_EQ(answer.Result(), CommonConfirmState::cancel);
}

TEST_F(DialogsTest, AnArgumentOfTheWrongKindFailsTheOpening) {
    // The path overload takes any argument, so the wrong type shows only when the window casts it.
    // The exception then travels through the task to the caller.
    auto open = game::UIManager::ShowUI("Common/commonConfirm", std::string("not a parameter"));
    ASSERT_TRUE(Finish(open));
    EXPECT_THROW(open.Result(), std::bad_any_cast);
    EXPECT_TRUE(InputOn());
}

TEST_F(DialogsTest, OkWindowsRunTheirActionsAndCloseAsTold) {
    // The two counts are the calls expected from one tap. The last row pairs cancel with hideOnOk
    // false, and the window still closes.
    struct Case {
        const char* path;
        const char* button;
        bool hideOnOk;
        int oks, cancels;
        bool staysOpen;
    } cases[] = {
        {"Common/NeedSyncLayer", "BtnOk", true, 1, 0, false},
        {"Common/NeedSyncLayer", "BtnOk", false, 1, 0, true},
        {"Common/CloseConfirmLayer", "BtnOk", true, 1, 0, false},
        {"Common/CloseConfirmLayer", "BtnCancel", false, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.button);
        int oks = 0, cancels = 0;
        // The callbacks hold references to this round's counters, so the window must not outlive
        // the round; the Destroy below sees to it.
        auto open =
            game::UIManager::ShowUI(c.path, game::OkPara([&] { ++oks; }, [&] { ++cancels; }, c.hideOnOk));
        ASSERT_TRUE(Finish(open));
        GameObject* w = open.Result();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetChild(0)->name(), "GrayBG");
        // Full size as soon as the opening ends: these windows are not scaled at this point, so
        // the tap can follow directly.
        EXPECT_EQ(w->transform()->localScale, (Vector3{1, 1, 1}));
        // The window may be gone after the tap, so its state is asked through the handle and not
        // through the pointer.
        Handle<GameObject> h = w;
        testsupport::Tap(w->FindChild(c.button));
        EXPECT_EQ(oks, c.oks);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(h.IsAlive(), c.staysOpen); // at once, no exit animation
        if (h) Destroy(h.Get());
        rt().RunFrames(40);
    }
}

TEST_F(DialogsTest, TheNoticeClosesOnItsButton) {
    game::CommonTip::Show("购买成功");
    rt().RunFrames(60);
    GameObject* tip = Find("CommonTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->FindChild("GrayBG"), nullptr);
    auto* comp = tip->GetComponent<game::CommonTip>();
    EXPECT_EQ(comp->labelTip->text(), "购买成功");
    // The same rule as the confirmation: the text's height plus 260.
    EXPECT_EQ(comp->groupAll->transform()->sizeDelta.y, comp->labelTip->preferredHeight() + 260);
    testsupport::Tap(tip->FindChild("Group/BtnOk"));
    // The notice has an exit animation and is still there right after the tap.
    rt().RunFor(0.3);
    EXPECT_EQ(Find("CommonTip"), nullptr);
}

// The UI layers of the hit test are the layers real windows lie on, whether a window draws on the
// root's canvas or on a canvas of its own.
TEST_F(DialogsTest, ATouchOnARealWindowIsATouchOnTheUI) {
    auto answer = CommonConfirm::ShowConfirmAsync(CommonConfirmParam{});
    rt().RunFrames(60);
    GameObject* dialog = Find("commonConfirm");
    ASSERT_NE(dialog, nullptr);
    GameObject* ok = dialog->FindChild("Group/BtnOk");
    ASSERT_NE(ok, nullptr);
    engine::Graphic* hit = game::GameUtil::GetTouchOnUI(testsupport::ScreenCenterOf(ok), game::GameUtil::UI_BLOCK_LAYERS);
    ASSERT_NE(hit, nullptr);
    // The topmost graphic may be the button's caption instead of the button, so a descendant
    // counts as well.
    EXPECT_TRUE(hit->gameObject() == ok || hit->gameObject()->IsChildOf(ok));
    // The pending answer is completed by removing the dialog, which also clears the way for the
    // next window's hit test.
    Destroy(dialog);
    ASSERT_TRUE(Finish(answer));

    game::MessageBox* box = game::MessageBox::ShowOK("温馨提示", "网络不太好");
    ASSERT_NE(box, nullptr);
    rt().RunFor(0.5);
    EXPECT_TRUE(game::GameUtil::IsTouchOnUI(testsupport::ScreenCenterOf(box->b_ok.Get()),
                                            game::GameUtil::UI_BLOCK_LAYERS));
    const std::array<std::string_view, 1> defaultOnly{"Default"};
    // The same point that hit a moment ago now misses, so it is the layer list that decides and
    // not the position.
    EXPECT_FALSE(game::GameUtil::IsTouchOnUI(testsupport::ScreenCenterOf(box->b_ok.Get()), defaultOnly));
}

TEST_F(DialogsTest, MessageBoxesRunTheirActionAndTheRegisteredOneKeepsOthersAway) {
    int yes = 0, no = 0;
    // The captions are optional: a given text replaces the one in the window file, and
    // std::nullopt keeps it.
    game::MessageBox* box = game::MessageBox::ShowYesNo(
        "温馨提示", "确定要离开吗？", [&] { ++yes; }, [&] { ++no; }, std::string("离开"), std::nullopt);
    ASSERT_NE(box, nullptr);
    // Showing the box uses up this frame's click, so the tap that opened it cannot press one of
    // its buttons too.
    EXPECT_TRUE(game::UIManager::IsClicked()); // armed for this frame
    EXPECT_FALSE(box->b_ok->activeSelf());
    EXPECT_TRUE(box->b_y->activeSelf());
    EXPECT_EQ(box->t_y->text(), "离开");
    EXPECT_EQ(box->t_n->text(), "取消"); // the window file's caption
    EXPECT_EQ(box->title->text(), "温馨提示");
    box->SetOnlyMsgBox();
    // While the registered box is up, a new one is refused with null, so callers have to check
    // what they get.
    EXPECT_EQ(game::MessageBox::ShowOK("a", "b"), nullptr);
    EXPECT_EQ(Count("MessageBox"), 1);

    // Lets the click guard run out; a tap straight after the opening would be swallowed.
    rt().RunFor(0.2);
    testsupport::Tap(box->b_y.Get());
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    rt().RunFrame();
    EXPECT_EQ(Count("MessageBox"), 0);

    int ok = 0;
    game::MessageBox* okBox = game::MessageBox::ShowOK("提示", "已保存", [&] { ++ok; });
    ASSERT_NE(okBox, nullptr); // the registered box is gone
    EXPECT_TRUE(okBox->b_ok->activeSelf());
    EXPECT_FALSE(okBox->b_y->activeSelf());
    // The panel fits the message: its height is the message's plus the message's margins.
    const RectTransform* m = okBox->msg->transform();
    // Bottom edge minus top edge, both as offsets from the anchors. With sizeDelta.y -150, a pivot
    // of 0.5 and position 10, that is 85 - (-65) = 150, the space left above and below a stretched
    // message.
    float margins = (m->anchoredPosition.y - m->sizeDelta.y * m->pivot.y) -
                    (m->anchoredPosition.y + m->sizeDelta.y * (1 - m->pivot.y));
    // The message counts as at least 70 high. With margins of 150, a message of 40 gives a panel
    // of 220 and one of 100 gives 250.
    EXPECT_FLOAT_EQ(okBox->window->sizeDelta.y, std::max(okBox->msg->preferredHeight(), 70.f) + margins);
    rt().RunFor(0.2);
    testsupport::Tap(okBox->b_ok.Get());
    EXPECT_EQ(ok, 1);
}

} // namespace
