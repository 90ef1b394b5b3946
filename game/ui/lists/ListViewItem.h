#pragma once
// A display item of a recycling list and the elements it shows. An element is any object,
// compared by identity; one that can be marked dirty is bound again even when the item already
// shows it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

class ListObject {
public:
    virtual ~ListObject() = default;
};
using ListObjectPtr = std::shared_ptr<ListObject>;
using ListData = std::vector<ListObjectPtr>;

// A plain value as a list element.
template <class T>
class ListValue : public ListObject {
public:
    explicit ListValue(T v) : value(std::move(v)) {}
    T value;
};

template <class T>
ListObjectPtr MakeListValue(T v) {
    return std::make_shared<ListValue<T>>(std::move(v));
}

class IListViewItemDataDirtyable {
public:
    virtual ~IListViewItemDataDirtyable() = default;
    virtual bool Dirty() const = 0;
    virtual void SetDirty(bool dirty) = 0;
};

class ListViewItemDataDirtyable : public ListObject, public IListViewItemDataDirtyable {
public:
    bool dirty = false;
    bool Dirty() const override { return dirty; }
    void SetDirty(bool d) override { dirty = d; }
};

class ListViewItem : public engine::Component {
public:
    engine::Handle<engine::RectTransform> content;

    virtual ListObjectPtr Data() const = 0;
    virtual void SetData(ListObjectPtr data) = 0;

    void Fields(engine::FieldVisitor& v) override { v.Field("content", content); }
};

// An item that shows nothing and binds nothing.
class ListViewItemTest : public ListViewItem {
public:
    ListObjectPtr Data() const override { return nullptr; }
    void SetData(ListObjectPtr) override {}
};

} // namespace game
