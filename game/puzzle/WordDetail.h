#pragma once
// The panel that explains one idiom: its characters with their readings, its meaning and source;
// from it the idiom goes into the idiom book or out of it, and is reported as wrong.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class LayoutGroup;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class WordDetail : public Window<std::optional<std::string>> {
public:
    static constexpr std::string_view UIPATH = "Common/WordDetail";

    engine::Handle<engine::RectTransform> content;
    std::vector<engine::Handle<engine::Text>> wordLabels;
    engine::Handle<engine::Button> iconReport;
    engine::Handle<engine::Text> reportLabel;
    std::vector<engine::Handle<engine::Text>> pronLabels;
    engine::Handle<engine::Text> explLabel;
    engine::Handle<engine::Text> fromLabel;
    engine::Handle<engine::Text> sourceLabel;
    engine::Handle<engine::Button> wordMenuBtn;
    engine::Handle<engine::Button> delWordBtn;
    engine::Handle<engine::Text> wordTip;
    engine::Handle<engine::LayoutGroup> layoutGroup;
    engine::Handle<engine::Button> closeBtn;
    std::string word;
    engine::Handle<engine::CanvasGroup> cg;

    static engine::Task<engine::GameObject*> Show(std::string word);
    // Part i of a reading split at single spaces, "" past its end.
    static std::string ReadingPart(const std::string& pron, size_t i);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow(std::optional<std::string> idiom) override;

    void OnClose();
    void OnWordMenuBtnTap();
    void OnDelWordBtnTap();
    void OnReportBtnTap();
    void SwitchToCollectState(bool inBook);

private:
    void InitPanel();
    static bool BookIsOpen();

    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
