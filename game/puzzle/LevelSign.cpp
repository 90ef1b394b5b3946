#include "game/puzzle/LevelSign.h"

#include "engine/ui/Text.h"

#include <string>

namespace game {

void LevelSign::Fields(engine::FieldVisitor& v) {
    v.Field("txtLv", txtLv);
}

void LevelSign::SetLv(int value) {
    if (txtLv) txtLv->SetText(std::to_string(value));
}

} // namespace game
