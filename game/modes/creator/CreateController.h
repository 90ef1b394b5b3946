#pragma once
// The level creator's mode and its upload: an empty text builds a new level, a level text previews
// the player's uploaded one; the finished build is sent once, however often finish is tapped while
// the reply is awaited.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string>
#include <vector>

namespace game {

class CreateTilesManager;
class CreateToolbar;
class EventBus;

class CreateController : public engine::Component {
public:
    static constexpr const char* TitleCreate = "创建关卡";
    static constexpr const char* TitlePreview = "我的关卡";
    static constexpr const char* UploadedToast = "上传关卡成功";
    static constexpr const char* NetworkErrorToast = "网络错误，请重试";
    static constexpr const char* FailedToast = "网络失败，请重试";
    static constexpr int ToastMs = 2000;

    engine::Event<> endAction{"endAction"};
    engine::Handle<EventBus> eventBus;
    engine::Handle<CreateTilesManager> manager;
    engine::Handle<CreateToolbar> toolbar;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void StartCreate(const std::string& configStr);
    engine::Task<void> OnEnd();
    void BackToHome();

    bool Previewing() const { return previewing_; }
    bool Uploading() const { return uploading_; }

private:
    void ShowPreviewMode();

    bool previewing_ = false;
    bool uploading_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
