/*
 * Maps the text in `show` to one dialog call when the component starts. The first matching name
 * wins, and the tasks that open windows are let go with Forget, so nothing here waits for a dialog
 * or reads its result. Callbacks are passed empty where a dialog takes them. The "getcoin" branch
 * differs from the rest: it first overwrites the live player data and online configuration that
 * the dialog reads.
 */
#include "game/ui/dialogs/DialogShowcase.h"

#include "game/ui/dialogs/CommonConfirm.h"
#include "game/ui/dialogs/CommonTip.h"
#include "game/ui/dialogs/ErrorBox.h"
#include "game/ui/dialogs/GetCoinDialog.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/dialogs/Waiting.h"
#include "game/ui/dialogs/Windows.h"

#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"

#include "engine/Log.h"

namespace game {

void DialogShowcase::Fields(engine::FieldVisitor& v) {
    v.Field("show", show);
}

void DialogShowcase::Start() {
    if (show == "toast") {
        InfoBox::Show("网络错误，请重试", 3);
    } else if (show == "waiting") {
        Waiting::ShowWaiting();
    } else if (show == "errorbox") {
        ErrorBox::Show();
    } else if (show == "confirm") {
        CommonConfirmParam p;
        p.tip = "检测到您未登录微信，登录后可避免账户丢失，是否登录？[e:0]";
        p.textAnchor = engine::TextAnchor::MiddleLeft;
        CommonConfirm::ShowConfirmAsync(std::move(p)).Forget();
    } else if (show == "tip") {
        CommonTip::Show("购买成功[e:3]");
    } else if (show == "messagebox") {
        MessageBox::ShowYesNo("温馨提示", "每过一关都能获得奖励，\n确定要离开当前关卡吗？", {}, {});
    } else if (show == "needsync") {
        UIManager::Show<NeedSyncLayer>(OkPara({}, {}, true)).Forget();
    } else if (show == "closeconfirm") {
        UIManager::ShowSync<CloseConfirmLayer>(OkPara({}, {}, true));
    } else if (show == "getcoin") {
        // Out of energy 100 s after the last point, with the membership offer open.
        auto& me = PlayerData::Instance();
        // GetCoinDialog takes its times from these fields as it starts, so they are set before it
        // opens. With a recovery period of 300 s, the next point would be 200 s away.
        me.energy = 0;
        me.lastUEnergyT = TimeUtil::ServerTime() - 100;
        auto& configs = ConfigMgr::Instance();
        // The online configuration may still be null here, and the next line dereferences it.
        if (!configs.onlineConf) configs.onlineConf = std::make_unique<OnlineConf>();
        configs.onlineConf->openMemberIAP = "true";
        UIManager::Show<GetCoinDialog>().Forget();
    } else {
        // An unset `show` is empty and lands here too: an error in the log and no dialog.
        engine::LogError("DialogShowcase: nothing called \"" + show + "\"");
    }
}

} // namespace game
