#include "game/home/HomeStartBtn.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/player/PlayerData.h"

namespace game {

void HomeStartBtn::Fields(engine::FieldVisitor& v) {
    v.Field("labelImage", labelImage);
    v.Field("energyImage", energyImage);
}

void HomeStartBtn::OnEnable() {
    if (energyImage) energyImage->gameObject()->SetActive(PlayerData::Instance().round == 0);
}

} // namespace game
