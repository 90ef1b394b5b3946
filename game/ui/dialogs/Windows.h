#pragma once
// The windows of the common dialogs and panels (Assets/Res/UI/Common, the settings panel) opened by code (see WindowFile.h for how to declare one).

#include "game/ui/dialogs/CommonConfirm.h"
#include "game/ui/dialogs/CommonTip.h"
#include "game/ui/dialogs/ErrorBox.h"
#include "game/ui/dialogs/EvaluationGameLayer.h"
#include "game/ui/dialogs/GetCoinDialog.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NoNextLevelTipLayer.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/dialogs/OpenEnergyNoticeLayer.h"
#include "game/ui/settings/OptionLayer.h"
#include "game/ui/dialogs/TutorialPanel.h"
#include "game/ui/dialogs/Waiting.h"
#include "game/ui/window/WindowFile.h"

#include <string_view>
#include <type_traits>

namespace game {

struct NeedSyncLayer : WindowFile<OkPara> {
    static constexpr std::string_view UIPATH = "Common/NeedSyncLayer";
};
struct CloseConfirmLayer : WindowFile<OkPara> {
    static constexpr std::string_view UIPATH = "Common/CloseConfirmLayer";
};
// Their files hold an OkLayer: the declarations take what it takes.
static_assert(std::is_same_v<NeedSyncLayer::Argument, OkLayer::Argument> &&
              std::is_same_v<CloseConfirmLayer::Argument, OkLayer::Argument>);

using CommonWindows =
    WindowList<CommonConfirm, CommonTip, ErrorBox, InfoBox, MessageBox, Waiting, NeedSyncLayer, CloseConfirmLayer,
               GetCoinDialog, NoNextLevelTipLayer, TutorialPanel, OpenEnergyNoticeLayer, EvaluationGameLayer,
               OptionLayer>;

} // namespace game
