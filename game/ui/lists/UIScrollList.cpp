/*
 * Shows a data vector as rows under a layout group in a scroll rect, with one selected element.
 * Awake finds the parts, SetItemRender supplies the row template, and SetDataProvider stores the
 * data and calls UpdateView, which builds or rebinds rows. With useLoopItems on, just the rows
 * near the view exist: scrolling moves m_startIndex, and padding stands in for the lines not
 * built. A selection goes from a row's toggle through SetSelectedItem to OnSelect and back to the
 * rows.
 */
#include "game/ui/lists/UIScrollList.h"

#include "game/ui/lists/FastListUI.h"
#include "game/ui/lists/SelectAbleItem.h"

#include "engine/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <cmath>

namespace game {

void UIScrollList::Fields(engine::FieldVisitor& v) {
    v.Field("useLoopItems", useLoopItems);
    v.Field("useClickEvent", useClickEvent);
    v.Field("autoSelectFirst", autoSelectFirst);
}

int UIScrollList::C() const {
    auto* grid = dynamic_cast<engine::GridLayoutGroup*>(m_LayoutGroup.Get());
    // Cells per line, at least 1 because other methods divide by it; a layout that is not a grid
    // has one.
    return grid ? std::max(1, grid->constraintCount) : 1;
}

void UIScrollList::Awake() {
    m_toggleGroup = gameObject()->GetComponent<engine::ToggleGroup>();
    m_LayoutGroup = gameObject()->GetComponentInChildren<engine::LayoutGroup>(true);
    if (m_LayoutGroup) {
        m_content = m_LayoutGroup->transform();
        // Kept because UpdateView overwrites the padding along the scrolling axis and takes the
        // other sides from here.
        m_oldPadding = m_LayoutGroup->padding;
    }
    m_scrollRect = gameObject()->GetComponentInParent<engine::ScrollRect>(true);
    if (!m_scrollRect || !m_LayoutGroup) {
        engine::LogError("scrollRect is null or verticalLayoutGroup is null");
        return;
    }
    m_tranScrollRect = m_scrollRect->transform();
    m_scrollRect->decelerationRate = kDecelerationRate;
    m_isVertical = m_scrollRect->vertical;
    if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(m_LayoutGroup.Get())) {
        // Length of one line with its gap: a cell of 90 and spacing of 10 give 100, so a view of
        // 450 holds 5 lines. Other layouts get theirs in SetItemRender.
        m_itemSpace = static_cast<int>(m_isVertical ? grid->cellSize.y + grid->spacing.y : grid->cellSize.x + grid->spacing.x);
        m_viewItemCount = listmath::CeilDiv(ViewSpace(), m_itemSpace);
    }
    engine::LogInfo("ScrollList view: " + std::to_string(ViewSpace()) + ", item: " + std::to_string(m_itemSpace));
}

void UIScrollList::Start() {
    if (useLoopItems && m_scrollRect) {
        engine::Handle<UIScrollList> self(this);
        m_scrollRect->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (self) self->OnScrollChanged(p);
        });
    }
    // With recycled rows the selected element may have no row, so the group must accept having no
    // toggle on.
    if (m_toggleGroup) m_toggleGroup->allowSwitchOff = useLoopItems;
}

void UIScrollList::SetItemRender(engine::GameObject* itemTemplate) {
    // The template and its flag are stored even if the check below fails, which leaves the line
    // size as it was.
    m_goItemRender = itemTemplate;
    m_hasItemType = itemTemplate && itemTemplate->GetComponent<SelectAbleItem>();
    auto* element = itemTemplate ? itemTemplate->GetComponent<engine::LayoutElement>() : nullptr;
    auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(m_LayoutGroup.Get());
    if (!element || !line) {
        engine::LogError("SetItemRender error:no LayoutElement or subclass of SelectAbleItem");
        return;
    }
    if (!m_tranScrollRect)
        if (auto* sr = gameObject()->GetComponentInParent<engine::ScrollRect>(true)) m_tranScrollRect = sr->transform();
    m_itemSpace = static_cast<int>(element->preferredHeight() + static_cast<int>(line->spacing));
    m_viewItemCount = listmath::CeilDiv(ViewSpace(), m_itemSpace);
}

int UIScrollList::DataUnitCount() const {
    if (!m_LayoutGroup) return DataCount();
    // Lines, not elements: 13 elements at 3 a line make 5.
    return listmath::CeilDiv(DataCount(), C());
}

int UIScrollList::CacheCount() const {
    // Spare cells beyond the view: one line plus the remainder, so 13 elements at 3 a line give 4,
    // which CacheUnitCount rounds up to 2 lines.
    return C() + DataCount() % C();
}

int UIScrollList::CacheUnitCount() const {
    if (!m_LayoutGroup) return 1;
    return listmath::CeilDiv(CacheCount(), C());
}

float UIScrollList::ContentSpace() const {
    if (!m_content) return 0;
    engine::Rect r = m_content->rect();
    return m_isVertical ? r.height : r.width;
}

float UIScrollList::ViewSpace() const {
    if (!m_tranScrollRect) return 0;
    engine::Rect r = m_tranScrollRect->rect();
    return m_isVertical ? r.height : r.width;
}

float UIScrollList::VerticalPosition() const {
    return m_scrollRect ? std::clamp(m_scrollRect->verticalNormalizedPosition(), 0.f, 1.f) : 0;
}

void UIScrollList::SetVerticalPosition(float p) {
    if (m_scrollRect) m_scrollRect->SetVerticalNormalizedPosition(p);
}

float UIScrollList::HorizonalPosition() const {
    return m_scrollRect ? m_scrollRect->horizontalNormalizedPosition() : 0;
}

void UIScrollList::SetHorizonalPosition(float p) {
    if (m_scrollRect) m_scrollRect->SetHorizontalNormalizedPosition(p);
}

void UIScrollList::SetDataProvider(ListData data) {
    m_data = std::move(data);
    UpdateView();
    // Runs after UpdateView so the rows already hold the new data. An empty list clears the
    // selection.
    if (autoSelectFirst && !m_data.empty()) SetSelectedItem(m_data.front());
    else if (m_data.empty()) SetSelectedItem(nullptr);
    // A normalized vertical position of 1 is the top.
    SetVerticalPosition(1);
}

void UIScrollList::UpdateView() {
    const int c = C();
    if (useLoopItems) {
        if (!m_data.empty()) {
            m_startIndex = c * std::max(0, std::min(m_startIndex / c, DataUnitCount() - m_viewItemCount - CacheUnitCount()));
            float top = static_cast<float>(m_startIndex / c) * m_itemSpace;
            float bottom = std::max(0.f, static_cast<float>(m_itemSpace) * (DataUnitCount() - CacheUnitCount()) - top -
                                             static_cast<float>(m_itemSpace) * m_viewItemCount);
            if (m_LayoutGroup) {
                engine::RectOffset p = m_oldPadding;
                if (m_isVertical) p.top = top, p.bottom = bottom;
                else p.left = top, p.right = bottom;
                m_LayoutGroup->padding = p;
            }
        }
    } else {
        m_startIndex = 0;
    }
    if (!m_goItemRender || !m_hasItemType || m_data.empty() || !m_content) return;
    int n = std::min(useLoopItems ? CacheCount() + m_viewItemCount * c : DataCount(), DataCount());
    // Surplus rows go from the back, so row i still stands for element m_startIndex + i.
    while (static_cast<int>(m_items.size()) > n) {
        if (m_items.back()) engine::Destroy(m_items.back()->gameObject());
        m_items.pop_back();
    }
    for (int i = 0; i < n; ++i) {
        int d = m_startIndex + i;
        if (d < 0 || d >= DataCount()) continue;
        const ListObjectPtr& e = m_data[static_cast<size_t>(d)];
        if (i < static_cast<int>(m_items.size()) && m_items[static_cast<size_t>(i)]) {
            SelectAbleItem* row = m_items[static_cast<size_t>(i)].Get();
            row->SetData(e);
            row->gameObject()->SetName("Item_" + std::to_string(d));
            // Selection follows the element, not the row, so it is worked out anew at each rebind.
            row->SetIsSelected(e == m_selectedData);
            continue;
        }
        engine::GameObject* go = engine::Instantiate(m_goItemRender.Get(), m_content->gameObject(), false);
        go->SetName("Item_" + std::to_string(d));
        go->SetActive(true);
        auto* row = go->GetComponent<SelectAbleItem>();
        engine::Handle<UIScrollList> self(this);
        row->Initialize(m_toggleGroup.Get(), [self](const ListObjectPtr& item) {
            if (self) self->SetSelectedItem(item);
        });
        row->SetData(e);
        m_items.emplace_back(row);
    }
}

void UIScrollList::OnScrollChanged(engine::Vector2 position) {
    // Horizontal positions start at 0 on the left while vertical ones start at 1 on top, so x is
    // flipped to share one formula.
    float p = m_isVertical ? position.y : 1 - position.x;
    float content = ContentSpace(), view = ViewSpace();
    int first = listmath::FloorDiv(content - (content - view) * p - view, m_itemSpace);
    if (C() * std::max(0, first) != m_startIndex) {
        m_startIndex = C() * std::max(0, first);
        UpdateView();
    }
    OnScroll.Invoke(VerticalPosition());
}

void UIScrollList::SelectItem(const ListObjectPtr& item) {
    m_selectedData = item;
    OnSelect.Invoke(item);
}

void UIScrollList::SetSelectedItem(const ListObjectPtr& item) {
    // UpdateView can switch on a row's toggle, which calls back here with the same item; returning
    // ends that loop. It relies on SelectItem storing the item before UpdateView runs.
    if (item == m_selectedData) return;
    SelectItem(item);
    UpdateView();
}

int UIScrollList::SelectedIndex() const {
    if (!m_selectedData) return -1;
    // Compares pointers, so an equal value in another object does not match; a selection that has
    // left the data gives -1.
    auto it = std::find(m_data.begin(), m_data.end(), m_selectedData);
    return it == m_data.end() ? -1 : static_cast<int>(it - m_data.begin());
}

void UIScrollList::SetSelectedIndex(int index) {
    if (index < 0 || index >= DataCount()) return;
    // Goes straight to SelectItem, so OnSelect is raised even when this element is already
    // selected.
    SelectItem(m_data[static_cast<size_t>(index)]);
    UpdateView();
}

void UIScrollList::ShowItemOnTop(const ListObjectPtr& item) {
    auto it = std::find(m_data.begin(), m_data.end(), item);
    if (it == m_data.end()) return;
    // SelectItem is enough here because SetScrollIndex refreshes the rows; an item not in the data
    // changes nothing.
    SelectItem(item);
    SetScrollIndex(static_cast<int>(it - m_data.begin()));
}

void UIScrollList::Remove(const ListObjectPtr& item) {
    ListData rest;
    for (auto& e : m_data)
        if (e != item) rest.push_back(e);
    // Going through SetDataProvider also returns the list to the top and may select the first
    // element.
    SetDataProvider(std::move(rest));
}

void UIScrollList::SetScrollIndex(int index) {
    if (m_data.empty()) return;
    const int c = C();
    int wanted = index / c;
    int u = std::clamp(wanted, 0, std::max(0, DataUnitCount() - m_viewItemCount));
    float content = ContentSpace(), view = ViewSpace();
    float p = u != wanted ? 1.f
                          : std::clamp(static_cast<float>(u) * m_itemSpace / std::max(view, content - view), 0.f, 1.f);
    if (!std::isfinite(p)) p = 0;
    if (m_isVertical) SetVerticalPosition(1 - p);
    else SetHorizonalPosition(p);
    m_startIndex = u * c;
    UpdateView();
}

void UIScrollList::Destroy() {
    // Drops listeners and row handles; the row objects themselves are not destroyed here.
    OnSelect.RemoveAllListeners();
    m_items.clear();
}

} // namespace game
