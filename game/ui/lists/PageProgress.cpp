/*
 * Clones a template into evenly spaced dots and swaps their sprites to show progress. Start must
 * run first, since the other methods work on the points it collects; TakeStep and UndoStep move a
 * shared index, while SetProgress works without it.
 */
#include "game/ui/lists/PageProgress.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"

namespace game {

void PagePoint::Fields(engine::FieldVisitor& v) {
    v.Field("fullSprite", fullSprite);
    v.Field("emptySprite", emptySprite);
}

void PagePoint::MakeFull() {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        image->sprite = fullSprite;
        // The sprite is a plain field, so the image has to be told to rebuild.
        image->SetVerticesDirty();
    }
}

void PagePoint::MakeEmpty() {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        image->sprite = emptySprite;
        image->SetVerticesDirty();
    }
}

void PageProgress::Fields(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("pointSpace", pointSpace);
    v.Field("point", point);
}

void PageProgress::Start() {
    if (!point) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(point.Get(), gameObject(), false);
        copy->SetActive(true);
        copy->transform()->SetLocalPosition({pointSpace.x * i, pointSpace.y * i, 0});
        auto* dot = copy->GetComponent<PagePoint>();
        // A copy without a PagePoint stays in the row but gets no place in points.
        if (!dot) continue;
        points.emplace_back(dot);
        dot->MakeEmpty();
    }
}

void PageProgress::TakeStep(int steps) {
    // Stops at the last dot: with 5 dots and index 3, four steps fill just dot 4.
    for (int i = 0; i < steps && index < static_cast<int>(points.size()) - 1; ++i) {
        ++index;
        if (points[index]) points[index]->MakeFull();
    }
}

void PageProgress::UndoStep(int steps) {
    for (int i = 0; i < steps && index >= 0; ++i) {
        // Empties the dot at index before moving back, so undoing everything ends at -1, ready for
        // TakeStep to fill dot 0.
        if (points[index]) points[index]->MakeEmpty();
        --index;
    }
}

void PageProgress::SetProgress(int progress) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) continue;
        // Progress is a number of dots, not an index: 3 fills dots 0 to 2.
        if (static_cast<int>(i) < progress)
            points[i]->MakeFull();
        else
            points[i]->MakeEmpty();
    }
}

} // namespace game
