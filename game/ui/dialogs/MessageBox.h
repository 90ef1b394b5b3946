#pragma once
// A title, a message and OK or Yes/No buttons, drawn above other windows. A box registered with
// SetOnlyMsgBox keeps further boxes away while it is on screen.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Subscription.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class MessageBox : public engine::Component {
public:
    static constexpr std::string_view UIPATH = "Common/MessageBox";
    using Argument = void;
    enum class Mode { YesNo = 0, OK = 1 };

    engine::Handle<engine::GameObject> b_ok;
    engine::Handle<engine::Text> t_ok;
    engine::Handle<engine::GameObject> b_y;
    engine::Handle<engine::Text> t_y;
    engine::Handle<engine::GameObject> b_n;
    engine::Handle<engine::Text> t_n;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> msg;
    engine::Handle<engine::RectTransform> window;
    std::function<void()> onYes, onNo, onOk, onUpdate;

    // None, and nothing shown, while the box registered by SetOnlyMsgBox is on screen. A caption
    // given as none keeps the window file's caption.
    static MessageBox* ShowOK(const std::string& title, const std::string& msg,
                              std::function<void()> okOnly = {},
                              std::optional<std::string> okText = std::nullopt);
    static MessageBox* ShowYesNo(const std::string& title, const std::string& msg,
                                 std::function<void()> onYes, std::function<void()> onNo,
                                 std::optional<std::string> yesText = std::nullopt,
                                 std::optional<std::string> noText = std::nullopt);
    static MessageBox* Create(const std::string& title, const std::string& msg, Mode mode);
    static engine::GameObject* onlyMsgBox();

    void SetData(const std::string& title, const std::string& msg, Mode mode);
    void OnOKClick();
    void OnYesClick();
    void OnNoClick();
    void Close();
    void SetOnlyMsgBox();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
