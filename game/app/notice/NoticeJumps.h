#pragma once
// Where a tap on the notice board's picture leads. The screens live above this library, so each
// jump is a slot: the membership window and the app store are reached from here, the shop, the
// judge mode and the festival are installed by the home screen.

#include "game/app/notice/NotifyPanelData.h"

#include <functional>

namespace game {

struct NoticeJumps {
    NoticeJumps();
    static NoticeJumps& Instance();

    std::function<void()> shop;
    std::function<void()> vip;
    std::function<void()> judge;
    std::function<void()> poem;
    std::function<void()> update;

    // The jump for an `action` value; none for Default and for values outside the table.
    std::function<void()> For(int action) const;
};

} // namespace game
