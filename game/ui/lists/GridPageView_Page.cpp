/*
 * Keeps one toggle per page and lights the current one. UpdatePage can be called every frame, as
 * it changes dots only when the page or the page count differs from the last call.
 */
#include "game/ui/lists/GridPageView_Page.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

namespace game {

void GridPageView_Page::Fields(engine::FieldVisitor& v) {
    v.Field("maxPage", maxPage);
    v.Field("curPage", curPage);
    v.Field("pageSeed", pageSeed);
}

void GridPageView_Page::UpdatePage(int cur, int max) {
    if (!pageToggles) {
        pageToggles.emplace();
        if (auto* seed = gameObject()->GetComponentInChildren<engine::Toggle>(true)) pageToggles->push_back(seed);
    }
    auto& dots = *pageToggles;
    if (max != maxPage) {
        maxPage = max;
        // No page matches -1, so the block below sets every dot in use again, new clones included.
        curPage = -1;
        int formerChildren = gameObject()->childCount();
        if (formerChildren < maxPage && pageSeed) {
            engine::GameObject* parent = pageSeed->gameObject()->parent();
            // Existing children count as dots: with 1 child and 4 pages, three clones are made.
            for (int i = formerChildren; i < maxPage; ++i) {
                engine::GameObject* dot = engine::Instantiate(pageSeed->gameObject(), parent, false);
                dots.push_back(dot->GetComponent<engine::Toggle>());
            }
        }
        for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
            if (!dots[static_cast<size_t>(i)]) continue;
            // Dots past the page count are hidden, not destroyed, so they serve again when pages
            // return.
            if (i < maxPage) dots[static_cast<size_t>(i)]->gameObject()->SetActive(true);
            else if (i < formerChildren) dots[static_cast<size_t>(i)]->gameObject()->SetActive(false);
        }
    }
    if (cur != curPage) {
        curPage = cur;
        for (int i = 0; i < maxPage && i < static_cast<int>(dots.size()); ++i)
            if (dots[static_cast<size_t>(i)]) dots[static_cast<size_t>(i)]->SetIsOn(i == curPage);
    }
}

} // namespace game
