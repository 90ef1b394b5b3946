#include "game/app/notice/NoticeJumps.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/app/native/NativeInterface.h"
#include "game/ui/window/UiHooks.h"

#include <string>

namespace game {

namespace {

std::function<void()> Unconnected(const char* what) {
    return [what] { engine::LogWarning(std::string("notice board jump to ") + what + ": not connected"); };
}

} // namespace

NoticeJumps::NoticeJumps()
    : shop(Unconnected("the shop")),
      vip([] {
          if (auto& open = UiHooks::Instance().openVipPurchasePanel) open(0);
          else engine::LogWarning("notice board jump to the membership window: not connected");
      }),
      judge(Unconnected("the judge mode")),
      poem(Unconnected("the festival")),
      update([] { NativeInterface::GotoAppStore(); }) {}

NoticeJumps& NoticeJumps::Instance() {
    return engine::Runtime::Current().Singleton<NoticeJumps>();
}

std::function<void()> NoticeJumps::For(int action) const {
    switch (static_cast<NotifyJumpType>(action)) {
    case NotifyJumpType::Shop: return shop;
    case NotifyJumpType::VIP: return vip;
    case NotifyJumpType::Judge: return judge;
    case NotifyJumpType::Poem: return poem;
    case NotifyJumpType::Update: return update;
    case NotifyJumpType::Default: break;
    }
    return {};
}

} // namespace game
