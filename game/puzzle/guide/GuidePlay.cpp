/*
 * Leads the player through the first level in two steps. Run hides the toolbar and home button,
 * collects the idiom's cells and the answer tile, waits until they stop moving, then places the
 * hand and bubble and lifts the tiles above the mask. A tap on the answer tile puts them back and
 * calls StepTwo, which leaves only the closing bubble. Run meanwhile checks each frame for the
 * level-complete window and then ends the guide, and CleanUp brings the hidden controls back.
 */
#include "game/puzzle/guide/GuidePlay.h"

#include "game/puzzle/guide/GuideMask.h"
#include "game/puzzle/guide/GuideTrack.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/TransformEx.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/Toolbar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

// The idiom's characters other than kAnswer. The test looks at the character alone, so a cell of
// another idiom that holds one of them is lifted too.
bool IsLiftedWord(const std::string& w) {
    return w == "万" || w == "马" || w == "奔";
}

} // namespace

void GuidePlay::Fields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("mask", mask);
    v.Field("hand", hand);
    v.Field("tip", tip);
}

void GuidePlay::Start() {
    StartRoutine([this] { return Run(); });
}

bool GuidePlay::RootAlive() const {
    return root && root->isActiveAndEnabled();
}

engine::Task<void> GuidePlay::Run() {
    root = FindOnScreen<InGame>();
    if (!root) {
        Abandon("no puzzle window on screen");
        co_return;
    }
    engine::GameObject* window = root->gameObject();
    toolBar = window->GetComponentInChildren<Toolbar>(true);
    btnHome = TransformEx::FindEx(window, "btnHome");

    step_ = 1;
    if (cg) cg->alpha = 0;
    if (toolBar) toolBar->gameObject()->SetActive(false);
    if (btnHome) btnHome->SetActive(false);
    // Tells CleanUp that there is something to show again; a guide abandoned before this point
    // leaves both controls alone.
    hidBars_ = true;

    auto* board = window->GetComponentInChildren<TilesManager>(true);
    // Handles and not raw pointers, because the cells can be destroyed during the waits below.
    std::vector<engine::Handle<TileActor>> cells;
    engine::Handle<AnswerTile> answer;
    if (board) {
        for (auto* cell : window->GetComponentsInChildren<TileActor>(true))
            if (cell->data && IsLiftedWord(cell->data->Word())) cells.emplace_back(cell);
        // The selected cell is lifted as well, whatever its character, and is added only if the
        // search above has not already found it.
        if (auto* selected = board->SelectedTile();
            selected && std::none_of(cells.begin(), cells.end(), [&](auto& c) { return c.Get() == selected; }))
            cells.emplace_back(selected);
        for (auto& t : board->answers)
            if (t && t->data && t->data->Word() == kAnswer) {
                answer = t;
                break;
            }
    }
    // Without a board the answer is empty too, so the first test keeps the null board from being
    // used.
    if (!answer || !board->SelectedTile()) {
        engine::LogWarning("GuidePlay: no pool tile 腾 or no selected cell on this board; only the closing bubble shows");
        StepTwo();
    } else {
        // A cell that has been destroyed counts as being at rest, so it cannot hold up the wait.
        auto animating = [&] {
            if (IsAnimating(answer.Get())) return true;
            return std::ranges::any_of(cells, [](auto& c) { return c && IsAnimating(c.Get()); });
        };
        BeginWait();
        while (animating()) {
            if (!RootAlive() || !answer) {
                Abandon("the puzzle window closed before the first step");
                co_return;
            }
            if (WaitedTooLong()) {
                Abandon("the pool tile never came to rest");
                co_return;
            }
            co_await engine::NextFrame();
        }
        co_await engine::NextFrame();
        // Checked again because the tile or the window may have gone during the extra frame.
        if (!answer || !RootAlive()) {
            Abandon("the puzzle window closed before the first step");
            co_return;
        }
        const engine::Vector3 at = answer->transform()->position();
        if (hand) {
            // Pointing from the right, unless another pool tile sits there: then from the left,
            // so the hand never seems to point at that one.
            bool crowded = false;
            for (auto& t : board->answers)
                if (t && t != answer && t->Isvalid()) {
                    const auto p = t->transform()->position();
                    // Same row and close on the right: with this tile at (100, 200), another at
                    // (300, 210) is 10 away in height, under 135, and 200 to the right, under 270,
                    // so the hand changes sides.
                    crowded |= std::abs(p.y - at.y) < kHandSide && p.x > at.x && p.x - at.x < 2 * kHandSide;
                }
            auto* h = hand.Get();
            const float side = crowded ? -1.f : 1.f;
            // Taking the absolute value first sets the direction outright, whichever way the hand
            // was mirrored before.
            h->localScale.x = side * std::abs(h->localScale.x);
            h->SetPosition(at + engine::Vector3{side * kHandSide, 0, 0});
        }
        if (tip) tip->transform()->SetPosition({0, at.y - 150, 0});
        if (cg) cg->alpha = 1;
        // With a tile that is not valid there is nothing to tap, so the guide goes straight to its
        // closing step.
        if (!answer->Isvalid()) {
            StepTwo();
        } else {
            // Lifted only now that the tweens are over, since Lift records the current scale and
            // would otherwise keep one from the middle of an animation.
            for (auto& cell : cells)
                if (cell) Lift(cell->gameObject());
            Lift(answer->gameObject());
            HookButton(answer->gameObject()->GetComponent<engine::Button>(), [this] {
                // The tiles return to the board before StepTwo takes the mask away.
                PutBackLifted();
                StepTwo();
            });
        }
    }

    // Until the level is won the player can neither leave nor use the toolbar.
    while (!FindWindowOnScreen<FinishLayer>()) {
        if (!RootAlive()) {
            Abandon("the puzzle window closed before the level was won");
            co_return;
        }
        co_await engine::NextFrame();
    }
    Done();
}

void GuidePlay::StepTwo() {
    step_ = 2;
    if (mask) mask->gameObject()->SetActive(false);
    if (hand) hand->gameObject()->SetActive(false);
    if (tip) {
        tip->gameObject()->SetActive(true);
        tip->SetText(std::string(kClosingText));
    }
    // When the first step was skipped for want of a tile, the alpha is still 0 from the start of
    // Run.
    if (cg) cg->alpha = 1;
    TrackGuideStep(1);
}

void GuidePlay::CleanUp() {
    if (!hidBars_) return;
    if (toolBar) toolBar->gameObject()->SetActive(true);
    if (btnHome) btnHome->SetActive(true);
}

} // namespace game
