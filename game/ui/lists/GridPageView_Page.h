#pragma once
// A row of page dots: the seed dot is the object's only child at first use; more are cloned
// beside it as pages appear, and the current page's dot is on.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <optional>
#include <vector>

namespace engine {
class Toggle;
}

namespace game {

class GridPageView_Page : public engine::Component {
public:
    int maxPage = 1;
    int curPage = 0;
    engine::Handle<engine::Toggle> pageSeed;
    std::optional<std::vector<engine::Handle<engine::Toggle>>> pageToggles;

    void Fields(engine::FieldVisitor& v) override;
    void UpdatePage(int curPage, int maxPage);
};

} // namespace game
