#pragma once
// A row of UIScrollList: a toggle-backed item of which one in the list is selected. Rows
// override the three hooks.

#include "game/ui/lists/ListViewItem.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

#include <functional>

namespace engine {
class Toggle;
class ToggleGroup;
} // namespace engine

namespace game {

class SelectAbleItem : public engine::Component {
public:
    std::function<void(const ListObjectPtr&)> OnChange;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::ToggleGroup> toggleGroup;
    engine::Handle<engine::RectTransform> rectTransform;

    void Initialize(engine::ToggleGroup* group, std::function<void(const ListObjectPtr&)> onChange);
    const ListObjectPtr& Data() const { return m_Data; }
    void SetData(ListObjectPtr data);
    bool IsSelected() const { return m_IsSelected; }
    void SetIsSelected(bool selected);

    virtual void OnInit() {}
    virtual void OnSelectChange() {}
    virtual void OnData() {}

private:
    ListObjectPtr m_Data;
    bool m_IsSelected = false;
};

} // namespace game
