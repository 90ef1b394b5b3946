#include "game/app/notice/NoticeShowcase.h"

#include "game/app/notice/NotifyPanel.h"
#include "game/data/config/ConfigMgr.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiAssets.h"

#include "engine/Log.h"

namespace game {

void NoticeShowcase::Start() {
    auto sprite = UiAssets::Load<engine::Sprite>(PicturePath);
    if (!sprite) {
        engine::LogError("NoticeShowcase: no picture at " + std::string(PicturePath));
        return;
    }
    auto& configs = ConfigMgr::Instance();
    if (!configs.onlineConf) configs.onlineConf = std::make_unique<OnlineConf>();
    auto& board = configs.onlineConf->board;
    board.bid = 1;
    board.action = static_cast<int>(NotifyJumpType::Poem);
    board.SetTimeLeft(2 * 86400 + 3 * 3600 + 45 * 60);
    UIManager::Show<NotifyPanel>(NotifyPanelData{board.bid, board.action, sprite->texture}).Forget();
}

} // namespace game
