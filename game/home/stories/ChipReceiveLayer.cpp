/*
 * Runs a scratch card from its opening to the chip's flight home. OnShow settles which chip is
 * shown and loads its picture, then starts BuildCells beside the opening animations and GuideLoop
 * after them. Touches go through Rub to ClearAround, which hides cells and calls OpenCard once
 * enough are gone. The flag isShowGray_ gates all of this: rubbing and the hint work only from the
 * moment the last cell is built until the card opens. The confirm button then leads to
 * OnClickGetReward, which closes the card.
 */
#include "game/home/stories/ChipReceiveLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectUtility.h"
#include "game/app/assets/AssetsManager.h"
#include "game/home/stories/ChipData.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TweenExt.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/window/UiHooks.h"

namespace game {

using engine::Handle;

namespace {

// Cells made one a frame before the rest come at once.
constexpr int CellsOneAFrame = 5;
constexpr float GrowSeconds = 0.375f;
constexpr float FlySeconds = 0.6f;
// How far to either side of the cover's middle the hint's brush travels.
constexpr float GuideSweep = 110;

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return a + (b - a) * t;
}

} // namespace

// Chip 23, for example, gives ".../coll_word_23_L.png".
std::string ChipReceiveLayer::BigWordPath(int chipIdx) {
    return "Assets/Res/Textures/BigWords/coll_word_" + std::to_string(chipIdx) + "_L.png";
}

// The other methods test these handles before using them, so a layout that leaves one unset loses
// only that part of the card.
void ChipReceiveLayer::Fields(engine::FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Content", Content);
    v.Field("ConformBtn", ConformBtn);
    v.Field("FinishAnim", FinishAnim);
    v.Field("GuideAnim", GuideAnim);
    v.Field("FinishBurst", FinishBurst);
    v.Field("WordImg", WordImg);
    v.Field("GrayUpImg", GrayUpImg);
    v.Field("MaskTemplate", MaskTemplate);
}

engine::Task<void> ChipReceiveLayer::OnShow(std::optional<int> chip) {
    // The card can be destroyed during a wait, so self is tested before members are touched again.
    Handle<ChipReceiveLayer> self(this);
    if (Title) Title->localScale = {0, 0, 0};
    if (Content) Content->localScale = {0, 0, 1};
    if (chip) {
        showIndex_ = *chip;
    } else {
        // The order matters: getRewardChipIdx moves the next chip into the current one, and
        // receiveChipRwd then records that current chip. The card doesn't wait for the report to
        // finish. A chip passed in as an argument skips both calls and is only displayed.
        auto& chips = ChipData::Instance();
        showIndex_ = chips.getRewardChipIdx();
        chips.receiveChipRwd().Forget();
    }
    if (showIndex_ != 0) {
        auto load = AssetsManager::LoadAsync<engine::Sprite>(BigWordPath(showIndex_));
        auto sprite = co_await load;
        if (!self) co_return;
        aim_ = sprite;
    }
    // Reached with no picture either because the index is 0, which loads nothing, or because the
    // load gave nothing back.
    if (!aim_) {
        // Nothing to rub: the card would stay open with no way out.
        engine::LogError("chip card: no picture for chip " + std::to_string(showIndex_) + "; the card closes");
        Close();
        co_return;
    }
    isShowGray_ = false;
    if (ConformBtn) {
        subscriptions_.push_back(ConformBtn->onClick.Subscribe(this, [this] { OnClickGetReward(); }));
        // The button stays hidden until OpenCard brings it back, so the reward can't be confirmed
        // before the cover is rubbed away.
        ConformBtn->gameObject()->SetActive(false);
    }
    // The cells are placed from the cover's own size and anchored position, not its scale, so they
    // can be built while Content is still scaled to zero.
    StartRoutine([this] { return BuildCells(); });
    if (Title) {
        auto grow = engine::Tweens::Scale(Title.Get(), engine::Vector3{1, 1, 1}, GrowSeconds).SetEase(engine::Ease::OutBack);
        auto done = TweenExt::WaitForCompletionAsync(grow);
        co_await done;
    }
    co_await engine::Delay(120);
    // Covers both waits above, the title's growth and the delay, since no member is touched
    // between them.
    if (!self) co_return;
    if (Content) {
        auto grow = engine::Tweens::Scale(Content.Get(), engine::Vector3{1, 1, 1}, GrowSeconds).SetEase(engine::Ease::OutBack);
        auto done = TweenExt::WaitForCompletionAsync(grow);
        co_await done;
    }
    if (!self) co_return;
    StartRoutine([this] { return GuideLoop(); });
}

// Lays the cells column by column from the cover's lower left corner. Cell 27 has column 27 / 25 =
// 1 and row 27 % 25 = 2, so on a cover 500 wide it starts 20 units right of startX.
engine::Task<void> ChipReceiveLayer::BuildCells() {
    if (!MaskTemplate || !GrayUpImg) co_return;
    engine::GameObject* parent = MaskTemplate->parent();
    engine::RectTransform* gray = GrayUpImg->transform();
    const engine::Vector2 size = gray->sizeDelta;
    const float w = size.x, h = size.y;
    // Subtracting half the size finds the corner only while the cover's pivot is at its middle.
    const float startX = gray->anchoredPosition.x - w / 2, startY = gray->anchoredPosition.y - h / 2;
    const int total = MaskX * MaskY;
    masks_.reserve(total);
    screenPos_.reserve(total);
    for (int i = 0; i < total; ++i) {
        engine::GameObject* cell = engine::Instantiate(MaskTemplate.Get(), parent);
        cell->SetActive(true);
        const int col = i / MaskY, row = i % MaskY;
        const engine::Vector2 at{startX + w / MaskX * col, startY + h / MaskY * row};
        cell->transform()->anchoredPosition = at;
        // Each cell shows its own piece of the cover picture.
        if (auto* piece = cell->GetComponent<engine::RawImage>())
            piece->SetUVRect({static_cast<float>(col) / MaskX, 1 - static_cast<float>(row + 1) / MaskY, 1.f / MaskX,
                              1.f / MaskY});
        // masks_ and screenPos_ grow together, and ClearAround relies on equal indices meaning the
        // same cell.
        masks_.emplace_back(cell);
        screenPos_.push_back(at);
        if (i < CellsOneAFrame) co_await engine::NextFrame();
    }
    engine::LogInfo("获得奖励ID:" + std::to_string(showIndex_));
    // The picture is set only after the last cell exists, so the character can't show through a
    // half-built cover.
    if (WordImg) {
        WordImg->SetSprite(aim_);
        WordImg->SetColor(engine::Color::White());
    }
    isShowGray_ = true;
}

// Loops without an end of its own; StopAllRoutines in OnClickGetReward stops it. After the card
// opens it keeps waking, but isShowGray_ is false and no hint plays.
engine::Task<void> ChipReceiveLayer::GuideLoop() {
    for (;;) {
        if (!isTouch_ && isShowGray_ && GuideAnim) {
            GuideAnim->gameObject()->SetActive(true);
            auto* entry = GuideAnim->SetAnimation(0, "guide", false);
            // The brush sweeps across the cover and back while the hint plays.
            auto* brush = GuideAnim->transform();
            // One leg of the sweep takes half the animation, so there and back together last as
            // long as the hint: a 2 second animation gives two legs of 1 second. Without an entry
            // each leg takes 0.75 seconds.
            const float half = entry ? entry->duration / 2 : 0.75f;
            brush->anchoredPosition.x = -GuideSweep;
            engine::Tweens::AnchorPosX(brush, GuideSweep, half)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetTarget(GuideAnim.Get());
        }
        co_await engine::WaitSeconds(GuideEverySeconds);
    }
}

void ChipReceiveLayer::TouchBegin(engine::Vector2 screenPx) {
    isTouch_ = true;
    if (GuideAnim) {
        // Finds the sweep through the target GuideLoop gave it; otherwise the tween would go on
        // moving the hidden brush.
        engine::Tweens::Kill(GuideAnim.Get());
        GuideAnim->state.ClearTracks();
        GuideAnim->gameObject()->SetActive(false);
    }
    // Starting the stroke at the finger puts all three of Rub's points there, so no line is rubbed
    // from where the last stroke ended.
    oldPos_ = screenPx;
    Rub(screenPx);
}

void ChipReceiveLayer::OnPointerDown(engine::PointerEventData& e) {
    TouchBegin(e.position);
}

void ChipReceiveLayer::OnBeginDrag(engine::PointerEventData& e) {
    TouchBegin(e.position);
}

void ChipReceiveLayer::OnDrag(engine::PointerEventData& e) {
    Rub(e.position);
}

void ChipReceiveLayer::OnEndDrag(engine::PointerEventData& e) {
    // Lets GuideLoop show the hint again on its next round if the card is still covered.
    isTouch_ = false;
    Rub(e.position);
}

// A move from x = 100 to x = 200 clears around 120, 150 and 170; the next move then starts from
// 200.
void ChipReceiveLayer::Rub(engine::Vector2 p) {
    if (!isShowGray_) return;
    // Three points along each move: a quick stroke leaves cells standing between them.
    for (float t : {0.2f, 0.5f, 0.7f}) {
        // An earlier point of this same move may have opened the card.
        if (!isShowGray_) break;
        ClearAround(Lerp(oldPos_, p, t));
    }
    oldPos_ = p;
}

// Hides the cells near the point and counts the cleared ones afresh over the whole list, so
// rubbing the same place twice counts nothing twice.
void ChipReceiveLayer::ClearAround(engine::Vector2 screenPx) {
    if (!MaskTemplate) return;
    auto* parent = MaskTemplate->parent() ? MaskTemplate->parent()->transform() : nullptr;
    engine::Vector2 local;
    // Despite its name, screenPos_ holds anchored positions under the template's parent, so the
    // finger must be brought into that space first. RubRadius is therefore in local units, not
    // pixels.
    if (!parent || !engine::ScreenPointToLocalPoint(parent, screenPx, local)) return;
    int cleared = 0;
    for (size_t i = 0; i < masks_.size(); ++i) {
        const auto& cell = masks_[i];
        if (!cell || !cell->activeSelf()) {
            ++cleared;
            continue;
        }
        engine::Vector2 d = screenPos_[i] - local;
        // Comparing squares avoids a root; a cell exactly 45 units away stays.
        if (d.x * d.x + d.y * d.y < RubRadius * RubRadius) {
            cell->SetActive(false);
            ++cleared;
        }
    }
    cleared_ = cleared;
    // Of 625 cells, 500 cleared still leaves the card shut and the 501st opens it.
    if (cleared_ > OpenAbove) OpenCard();
}

void ChipReceiveLayer::OpenCard() {
    // Keeps the effects, the sound and the button's timer from starting twice.
    if (opened_) return;
    opened_ = true;
    isShowGray_ = false;
    if (GrayUpImg) GrayUpImg->gameObject()->SetActive(false);
    if (GuideAnim) GuideAnim->gameObject()->SetActive(false);
    if (ConformBtn) {
        ConformBtn->gameObject()->SetActive(false);
        ConformBtn->transform()->localScale = {0.5f, 0.5f, 1};
    }
    if (FinishAnim) {
        FinishAnim->gameObject()->SetActive(true);
        FinishAnim->SetAnimation(0, "finish", false);
    }
    if (FinishBurst) {
        FinishBurst->localScale = {0.3f, 0.3f, 1};
        engine::Tweens::Scale(FinishBurst.Get(), engine::Vector3{1.15f, 1.15f, 1}, 0.6f).SetEase(engine::Ease::OutBack);
        // Incremental loops each carry on from the last angle, so the burst keeps turning 30
        // degrees every 3 seconds without jumping back.
        engine::Tweens::Rotate(FinishBurst.Get(), 30, 3).SetLoops(-1, engine::LoopType::Incremental);
    }
    // The delayed call holds its own handle to the button and tests it, as the card may be gone a
    // quarter of a second later.
    Handle<engine::Button> button = ConformBtn;
    engine::Tweens::DelayedCall(0.25f, [button] {
        if (!button) return;
        button->gameObject()->SetActive(true);
        engine::Tweens::Scale(button->transform(), engine::Vector3{1, 1, 1}, GrowSeconds).SetEase(engine::Ease::OutBack);
    }).SetTarget(this);
    SoundEffectManager::Instance().PlaySoundEffect("Wow").Forget();
}

void ChipReceiveLayer::OnClickGetReward() {
    StopAllRoutines();
    // Stays null when no hook is set or the hook finds no button; the chip then skips the flight.
    engine::GameObject* target = nullptr;
    if (auto& hook = UiHooks::Instance().homeCollectButton) target = hook();
    UIRoot* root = UIRoot::instance();
    if (Content && target && root && root->gameUI) {
        // The chip flies on under the window layer after the card has gone.
        engine::RectTransform* content = Content.Get();
        // Content must leave the card before Close destroys it, or it would go down with its
        // parent.
        content->gameObject()->SetParent(root->gameUI->gameObject(), true);
        Handle<engine::GameObject> flying(content->gameObject());
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Move(content, target->transform()->position(), FlySeconds).SetEase(engine::Ease::InSine))
            .Join(engine::Tweens::Scale(content, engine::Vector3{0.1f, 0.1f, 1}, FlySeconds).SetEase(engine::Ease::InSine))
            .AppendCallback([flying] {
                // Content no longer belongs to the card, so the flight has to destroy it itself.
                // The red dot is counted on arrival.
                if (flying) engine::Destroy(flying.Get());
                RedDotMgr::Instance().Add(RedDotType::GetStoryChip, 1);
            })
            .SetTarget(content->gameObject());
    } else {
        engine::LogWarning("chip card: no collection button to fly to; the chip goes straight to the collection");
        // Both branches add exactly one, so the red dot doesn't depend on the flight being
        // possible.
        RedDotMgr::Instance().Add(RedDotType::GetStoryChip, 1);
    }
    SoundEffectManager::Instance().PlaySoundEffect("getPrize").Forget();
    Close();
}

void ChipReceiveLayer::Close() {
    // A second call while destruction is already pending does nothing.
    if (!gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}

} // namespace game
