#include "game/ui/dialogs/OneTimePrompt.h"

#include "game/ui/window/PopIn.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"

namespace game {

void OneTimePrompt::Awake() {
    if (closeButton)
        subscriptions_.push_back(closeButton->onClick.Subscribe(this, [this] { OnClickClose(); }));
    if (auto* accept = AcceptButton())
        subscriptions_.push_back(accept->onClick.Subscribe(this, [this] { OnClickAccept(); }));
}

engine::Task<void> OneTimePrompt::OnShow() {
    OnShowing();
    auto pop = PopIn(transform(), {0.5f, 0.5f, 0.5f}, 0.2f, engine::Ease::OutQuad);
    co_await pop;
}

void OneTimePrompt::OnClickClose() {
    engine::Destroy(gameObject());
}

void OneTimePrompt::OnClickAccept() {
    OnAccept();
    engine::Destroy(gameObject());
}

bool OneTimePrompt::WasShown(const char* shownKey) {
    return engine::PlayerPrefs::GetInt(shownKey, 0) != 0;
}

void OneTimePrompt::MarkShown(const char* shownKey) {
    engine::PlayerPrefs::SetInt(shownKey, 1);
}

} // namespace game
