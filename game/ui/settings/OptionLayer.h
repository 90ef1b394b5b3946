#pragma once
// The settings panel: slides in from the left edge of the home screen over a dimmer; its rows
// switch sound effects and music, bind WeChat, open the customer service and the idiom book.
// Each row slides in after the one before. The developer row exists only in developer builds
// (IC_DEVELOPER_BUILD), made at run time: release window files never carry it.

#include "game/core/GameEvents.h"
#include "game/ui/window/Window.h"

#include "engine/Subscription.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

#include <any>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace game {

class OptionMusicBtn;
class OptionSoundBtn;

class OptionLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Home/optionLayer";
#ifdef IC_DEVELOPER_BUILD
    static constexpr bool kHasDeveloperRow = true;
#else
    static constexpr bool kHasDeveloperRow = false;
#endif
    static constexpr float kSlide = 270;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kRowX = 125;
    static constexpr float kRowOffset = 300;
    static constexpr float kRowSeconds = 0.5f;
    static constexpr float kRowDelay = 0.05f;
    static constexpr float kDimAlpha = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr const char* NoNetworkText = "无法连接，请检查网络";
    static constexpr int kToastMs = 3000;
    static constexpr const char* DeveloperRowName = "DebugItem";
    static constexpr const char* DeveloperIconPath = "Assets/Res/Textures/Icons/debug.png";

    std::vector<engine::Handle<engine::RectTransform>> moveList;
    engine::Handle<engine::RectTransform> WechatLine;
    engine::Handle<engine::RectTransform> WechatItem;
    engine::Handle<engine::RectTransform> layer;
    float hideX = 0;
    engine::Handle<engine::CanvasGroup> cg;
    // The rows' buttons and the two switch views, bound when the panel wakes.
    engine::Handle<OptionSoundBtn> soundRow;
    engine::Handle<OptionMusicBtn> musicRow;
    engine::Handle<engine::Button> wechatButton;
    engine::Handle<engine::Button> assistantButton;
    engine::Handle<engine::Button> wordsButton;
    engine::Handle<engine::Button> closeArea;

    static engine::Task<void> Show();

    bool IsShowGrayBG() const override { return false; }
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    engine::Task<void> OnShow() override;

    void ShowAction();
    void HideAction();
    void OnClickSound();
    void OnClickMusic();
    void OnClickWechat();
    void OnClickAssistant();
    void OnClickWords();
    void OnDebugClick();

    // The rows that slide in for the current WeChat state, in order, with their start delays.
    std::vector<engine::RectTransform*> ShownRows() const;

private:
    void AddDeveloperRow();
    engine::Subscription wxLogin_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
