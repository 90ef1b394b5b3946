#pragma once
// What the dialogs and panels need from subsystems built later (the video service, the shop's
// VIP window, the host bridge, the idiom book, the developer panel, the home screen). Each
// entry starts as a seam that logs that it is one and answers plainly; the subsystem that
// arrives installs its answer once, at boot (game/core/Hook.h).

#include "engine/Math.h"
#include "engine/Task.h"
#include "game/core/Hook.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct UiHooks {
    UiHooks();
    static UiHooks& Instance();

    // A rewarded video for the purpose `type` (toasts at `position`; `recordTime` counts it toward
    // the daily limit); true when the reward is earned. The seam gives the development answer:
    // no video, the reward after 100 ms.
    Hook<engine::Task<bool>(std::string type, engine::Vector3 position, bool recordTime)> playRewardVideo;
    // Whether today's rewarded videos are not used up. The seam answers no.
    Hook<bool()> hasRewardVideoTimes;
    // The membership window on a card kind (0 is the lifelong card); the shop answers it. Empty
    // until then: callers test it first.
    Hook<void(int vipType)> openVipPurchasePanel;
    // The host's WeChat login; its end raises the named event "wx_login".
    Hook<void()> wechatLogin;
    // The customer-service mini program through the host.
    Hook<void()> launchMiniProgram;
    // The store rating through the host.
    Hook<void()> presentRate;
    // The idiom book window; done when it is open.
    Hook<engine::Task<void>()> openIdiomBook;
    // The developer panel (developer builds only).
    Hook<void()> openDebugLayer;
    // Where reward icons fly: the home screen's energy bar, none without a home screen.
    Hook<engine::GameObject*()> homeEnergyBar;
    // The home screen, shown (again) with a fade-in or not and, when given, the retinue member at
    // that index presented as new; done when its show step has ended. The seam shows nothing.
    Hook<engine::Task<void>(bool needFade, std::optional<int> wifeIndex)> showHome;
    // The challenge leaderboard (the in-game toolbar's rank button); done when it is open.
    Hook<engine::Task<void>()> openChallengeRank;
    // Where a won story chip flies: the home screen's collection button, none without a home screen.
    Hook<engine::GameObject*()> homeCollectButton;
};

} // namespace game
