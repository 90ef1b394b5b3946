#pragma once
// A simple list on a scroll view laid out by a layout group: rows made from a template, one of
// them selected. In loop mode only the rows in view (plus a cache) exist, and the layout group's
// padding stands in for the rows above and below.

#include "engine/Event.h"
#include "game/ui/lists/ListViewItem.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

#include <vector>

namespace engine {
class ScrollRect;
class ToggleGroup;
} // namespace engine

namespace game {

class SelectAbleItem;

class UIScrollList : public engine::Component {
public:
    static constexpr float kDecelerationRate = 0.2f;

    bool useLoopItems = false;
    bool useClickEvent = true; // for the editor; nothing reads it
    bool autoSelectFirst = true;
    engine::Event<ListObjectPtr> OnSelect{"UIScrollList.OnSelect"};
    engine::Event<float> OnScroll{"UIScrollList.OnScroll"};

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // The row template carries a SelectAbleItem and a LayoutElement.
    void SetItemRender(engine::GameObject* itemTemplate);
    const ListData& DataProvider() const { return m_data; }
    void SetDataProvider(ListData data);
    void UpdateView();

    const ListObjectPtr& SelectedItem() const { return m_selectedData; }
    void SetSelectedItem(const ListObjectPtr& item);
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    void SelectItem(const ListObjectPtr& item);
    void ShowItemOnTop(const ListObjectPtr& item);
    void Remove(const ListObjectPtr& item);
    void SetScrollIndex(int index);
    void SetScrollIndex(bool toFirst) { SetScrollIndex(toFirst ? 0 : DataCount()); }
    void Destroy();

    int DataCount() const { return static_cast<int>(m_data.size()); }
    int DataUnitCount() const;
    int CacheCount() const;
    int CacheUnitCount() const;
    float ContentSpace() const;
    float ViewSpace() const;
    float VerticalPosition() const;
    void SetVerticalPosition(float p);
    float HorizonalPosition() const;
    void SetHorizonalPosition(float p);

    const std::vector<engine::Handle<SelectAbleItem>>& items() const { return m_items; }
    int itemSpace() const { return m_itemSpace; }
    int startIndex() const { return m_startIndex; }
    engine::LayoutGroup* layoutGroup() const { return m_LayoutGroup.Get(); }

private:
    int C() const;
    void OnScrollChanged(engine::Vector2 position);

    engine::Handle<engine::RectTransform> m_content;
    engine::Handle<engine::ToggleGroup> m_toggleGroup;
    ListData m_data;
    engine::Handle<engine::GameObject> m_goItemRender;
    bool m_hasItemType = false;
    std::vector<engine::Handle<SelectAbleItem>> m_items;
    ListObjectPtr m_selectedData;
    engine::Handle<engine::LayoutGroup> m_LayoutGroup;
    engine::RectOffset m_oldPadding;
    engine::Handle<engine::ScrollRect> m_scrollRect;
    engine::Handle<engine::RectTransform> m_tranScrollRect;
    int m_itemSpace = 0;
    int m_viewItemCount = 0;
    bool m_isVertical = true;
    int m_startIndex = 0;
};

} // namespace game
