#include "game/app/native/AppManager.h"

#include "game/app/native/NativeInterface.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/LocalSetting.h"
#include "game/ui/dialogs/CommonUtils.h"

#include "engine/Log.h"

namespace game {

std::string AppManager::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string AppManager::MiniProgramPath(std::string_view userId, int64_t fakeId) {
    return std::string(kMiniProgramPath) + "&fromUserId=" + PercentEncode(userId) +
           "&cs_guid=" + PercentEncode(std::to_string(fakeId));
}

void AppManager::LaunchMiniProgram() {
    engine::LogInfo("LaunchMiniProgram begin");
    auto& mark = InitMark::Instance();
    if (!mark.isNativeApp) {
        engine::LogInfo("LaunchMini debug");
        return;
    }
    if (!NativeInterface::IsWxAppInstalled()) {
        CommonUtils::ShowToast("未安装微信", 3000);
        return;
    }
    std::string path = MiniProgramPath(mark.userId, LocalSetting::Instance().fakeID());
    engine::LogInfo(path);
    NativeInterface::LaunchMiniProgram(path);
}

void AppManager::LaunchMiniProgramResult(const std::string& message) {
    if (message != "true") NativeInterface::ShowCSAlert();
}

} // namespace game
