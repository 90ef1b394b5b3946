#include "game/app/debug/TestGame.h"

#include "game/core/GameGlobal.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/net/Requets.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/dialogs/CommonUtils.h"

#include "engine/Handle.h"
#include "engine/Log.h"

#include <cmath>
#include <string_view>

namespace game {

void TestGame::Fields(engine::FieldVisitor& v) {
    v.Field("level", level);
    v.Enum("bonusType", bonusType);
    v.Field("adRate", adRate);
}

engine::Task<void> TestGame::TestServer() {
    const char* type = bonusType == BonusType::Tip      ? Requets::Const::BonusStaffType::TIP_CNT
                       : bonusType == BonusType::Energy ? Requets::Const::BonusStaffType::ENERGY
                                                        : nullptr;
    if (!type) co_return;
    Requets::BonusStaff r;
    r.uid = PlayerData::Instance().GetUidStr();
    r.type.emplace(std::string_view(type));
    r.num = 3;
    auto sent = r.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code != ResponseCode::OK) {
        CommonUtils::ShowToast("请求失败" + ctx->error, 1000);
        co_return;
    }
    auto login = AppLoginManager::TryCallServer(false);
    co_await login;
}

void TestGame::TestAdvertisementRate() {
    adRate = level >= 3 ? static_cast<float>(1 - std::pow(0.7, level / 3)) : 0.f;
}

void TestGame::TestTimeError() {
    GameGlobal::Instance().EventManager().OnTimeError.Invoke();
}

engine::Task<void> TestGame::TestGetKeyInfo() {
    auto sync = AppLoginManager::TrySyncKeyInfo();
    co_await sync;
}

} // namespace game
