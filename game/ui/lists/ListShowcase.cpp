/*
 * Builds text rows numbered from 1 and hands them to the list in one call; a count of zero gives
 * it an empty list.
 */
#include "game/ui/lists/ListShowcase.h"

#include "game/ui/lists/FastListUI.h"

#include <string>

namespace game {

void ListShowcase::Fields(engine::FieldVisitor& v) {
    v.Field("list", list);
    v.Field("count", count);
}

void ListShowcase::Start() {
    if (!list) return;
    ListData rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(MakeListValue(std::string("第") + std::to_string(i) + "项"));
    list->SetDataSource(std::move(rows));
}

} // namespace game
