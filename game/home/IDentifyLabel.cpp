#include "game/home/IDentifyLabel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/LocalSetting.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/screen/LogicScreen.h"

namespace game {

std::string IDentifyLabel::TextOf(int64_t fakeID, int uid) {
    if (fakeID == 0) return "";
    return "ID: " + std::to_string(fakeID) + (uid == 0 ? "!" : "");
}

void IDentifyLabel::Start() {
    ShowID();
    resync_ = GameGlobal::Instance().EventManager().OnResyncFromServer.Subscribe(this, [this] { ShowID(); });
    if (const int notch = LogicScreen::notch(); notch > 0) {
        auto* rt = transform();
        rt->anchoredPosition = rt->anchoredPosition + engine::Vector2{-30.f, static_cast<float>(notch - 10)};
    }
}

void IDentifyLabel::ShowID() {
    if (auto* text = gameObject()->GetComponent<engine::Text>())
        text->SetText(TextOf(LocalSetting::Instance().fakeID(), PlayerData::Instance().uid));
}

} // namespace game
