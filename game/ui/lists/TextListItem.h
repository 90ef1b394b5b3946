#pragma once
// A list item that shows its element as a line of text: a text element as it is, a number as
// its digits.

#include "game/ui/lists/ListViewItem.h"

namespace engine {
class Text;
}

namespace game {

class TextListItem : public ListViewItem {
public:
    engine::Handle<engine::Text> label;

    void Fields(engine::FieldVisitor& v) override;
    ListObjectPtr Data() const override { return data_; }
    void SetData(ListObjectPtr data) override;
    int binds() const { return binds_; }

private:
    ListObjectPtr data_;
    int binds_ = 0;
};

} // namespace game
