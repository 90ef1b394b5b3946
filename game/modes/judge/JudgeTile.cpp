/*
 * Sets one tile's text, face and colour and moves it through a single sequence, seq_.
 * SaveDefaultPos has to record the resting place first, since the reset and the appearing and
 * disappearing animations put the tile back there. The reset also stores the true character in
 * Result, which PlayCorrectAnim later reveals, even on the judged tile that was showing nothing.
 */
#include "game/modes/judge/JudgeTile.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Tweens;

namespace {
// Ink on the plain face, paper on the right face, vermilion for the wrong character.
constexpr engine::Color kInk{0.17f, 0.15f, 0.13f, 1};
constexpr engine::Color kPaper{1, 0.98f, 0.93f, 1};
constexpr engine::Color kVermilion{0.78f, 0.22f, 0.18f, 1};
} // namespace

void JudgeTile::Fields(engine::FieldVisitor& v) {
    v.Field("ThisCanvasGroup", ThisCanvasGroup);
    v.Field("TileImage", TileImage);
    v.Field("TileText", TileText);
    v.Field("CorrectSprite", CorrectSprite);
    v.Field("ErrorSprite", ErrorSprite);
    v.Field("ResetSprite", ResetSprite);
}

const std::string& JudgeTile::shownText() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string none;
    return TileText ? TileText->text() : none;
}

void JudgeTile::NewSequence() {
    // Without the pause, the old sequence would go on moving the same tile alongside the new one.
    seq_.Pause();
    seq_ = Tweens::NewSequence();
    seq_.SetTarget(this);
}

void JudgeTile::SaveDefaultPos() {
    DefaultX = transform()->anchoredPosition.x;
    DefaultY = transform()->anchoredPosition.y;
}

void JudgeTile::SetText(const std::string& text) {
    if (TileText) TileText->SetText(text);
}

void JudgeTile::UpdateInfo(const std::string& c, bool isEmpty) {
    // Has to come first, or a running animation would overwrite the scale, place and alpha set
    // below.
    NewSequence();
    Result = c;
    isAnswer = isEmpty;
    SetText(isEmpty ? std::string() : c);
    if (ThisCanvasGroup) ThisCanvasGroup->alpha = 1;
    transform()->localScale = {1, 1, 1};
    transform()->anchoredPosition = {DefaultX, DefaultY};
    if (TileImage) TileImage->SetSprite(ResetSprite);
    if (TileText) TileText->SetColor(kInk);
}

void JudgeTile::UpdateInfo() {
    SetText(Result);
    if (TileImage) TileImage->SetSprite(CorrectSprite);
    if (TileText) TileText->SetColor(kPaper);
}

void JudgeTile::playAppearAnim() {
    NewSequence();
    auto* t = transform();
    t->localScale = {0.5f, 0.5f, 1};
    t->anchoredPosition = {DefaultX, DefaultY};
    if (ThisCanvasGroup) ThisCanvasGroup->alpha = 0;
    // OutBack runs a little past full size before settling, which makes the tile pop in.
    seq_.Append(Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    if (ThisCanvasGroup) seq_.Join(Tweens::Fade(ThisCanvasGroup.Get(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
}

void JudgeTile::playDisappearAnim() {
    NewSequence();
    auto* t = transform();
    t->localScale = {1, 1, 1};
    t->anchoredPosition = {DefaultX, DefaultY};
    if (ThisCanvasGroup) ThisCanvasGroup->alpha = 1;
    // Lasts 0.2 seconds, as long as the run panel waits before the kick.
    seq_.Append(Tweens::AnchorPosY(t, DefaultY - 120, 0.2f));
    if (ThisCanvasGroup) seq_.Join(Tweens::Fade(ThisCanvasGroup.Get(), 0.0f, 0.2f));
}

void JudgeTile::PlayCorrectAnim() {
    NewSequence();
    auto* t = transform();
    seq_.Append(Tweens::Scale(t, 1.3f, 0.17f));
    // The face changes at the largest size, between growing and shrinking. This overload leaves
    // seq_ alone; the resetting one would replace the sequence that is calling it.
    seq_.AppendCallback([this] { UpdateInfo(); });
    seq_.Append(Tweens::Scale(t, 1.0f, 0.17f));
}

void JudgeTile::PlayErrorAnim(const std::string& errorWord) {
    NewSequence();
    // An empty word keeps the text already shown.
    if (!errorWord.empty()) SetText(errorWord);
    if (TileImage) TileImage->SetSprite(ErrorSprite);
    if (TileText) TileText->SetColor(kVermilion);
    auto* t = transform();
    // The swings are measured from the current place and the last returns to it, after 0.215
    // seconds in all.
    const float x = t->anchoredPosition.x;
    // A short shake about where the tile stands.
    seq_.Append(Tweens::AnchorPosX(t, x - 3, 0.025f));
    seq_.Append(Tweens::AnchorPosX(t, x + 3, 0.055f));
    seq_.Append(Tweens::AnchorPosX(t, x - 2, 0.055f));
    seq_.Append(Tweens::AnchorPosX(t, x + 1.5f, 0.055f));
    seq_.Append(Tweens::AnchorPosX(t, x, 0.025f));
}

} // namespace game
