#pragma once
// A list item that shows one idiom; a tap opens the idiom's detail panel.

#include "game/ui/lists/ListViewItem.h"

#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class IdiomWord : public ListViewItem {
public:
    engine::Handle<engine::Text> wordLabel;
    engine::Handle<engine::Button> button;
    std::string data;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    ListObjectPtr Data() const override { return data_; }
    // A text element becomes the idiom shown; anything else leaves no idiom and the label as it was.
    void SetData(ListObjectPtr value) override;
    engine::Task<void> OnClick();

private:
    ListObjectPtr data_;
    engine::Subscription click_;
};

} // namespace game
