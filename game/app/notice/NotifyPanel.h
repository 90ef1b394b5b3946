#pragma once
// The notice board: a picture from the online configuration shown over the home screen at most
// once per run, with its countdown and, for some notices, a jump on a tap of the picture. The
// picture is kept for the run once it downloaded, even when the popup did not get to open.

#include "game/app/notice/NotifyPanelData.h"
#include "game/ui/window/Window.h"

#include "engine/Handle.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Button;
class RawImage;
class Text;
} // namespace engine

namespace game {

class NotifyPanel : public Window<NotifyPanelData> {
public:
    static constexpr std::string_view UIPATH = "Notify/NotifyPanel";
    static constexpr const char* CacheFolder = "notify";
    static constexpr std::string_view TimeFormat = "倒计时：dd天HH小时mm分";

    // This run's notice board state, one per runtime.
    struct RunState {
        bool isShowed = false;
        engine::TexturePtr texture;
    };
    static RunState& state();

    // The home screen's alert check: true when the popup opens or its picture is being fetched,
    // which ends the home screen's alerts for this refresh.
    static bool Show();

    engine::Handle<engine::RawImage> imgContent;
    engine::Handle<engine::Text> labelTimeLeft;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> content;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void UpdateLeftTime();
    void Hide();
    engine::Task<void> HideSync();
    engine::Task<void> OnContentClick();
    void OnBtnCloseClick();

    const NotifyPanelData& param() const { return param_; }

protected:
    engine::Task<void> OnShow(NotifyPanelData args) override;

private:
    static bool HomeIsOnTop();
    void FitPicture();
    static engine::Task<void> Open();

    NotifyPanelData param_;
    int64_t lastUpdate_ = 0;
    bool hiding_ = false;
};

void RegisterNoticeComponents();

} // namespace game
