#include "game/modes/creator/CreateController.h"

#include "game/modes/creator/CreateTilesManager.h"
#include "game/modes/creator/CreateToolbar.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/EventBus.h"
#include "game/core/JsonRecord.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/puzzle/BoardEvents.h"

namespace game {

namespace {

void Toast(const char* text, int ms) {
    if (auto& toast = RuleHooks::Instance().showToast) toast(text, ms);
}

} // namespace

void CreateController::Fields(engine::FieldVisitor& v) {
    v.Field("eventBus", eventBus);
    v.Field("manager", manager);
    v.Field("toolbar", toolbar);
}

void CreateController::Awake() {
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (!eventBus) return;
    subscriptions_.push_back(eventBus->Subscribe(BoardEvent::Finish, this, [this] { OnEnd().Forget(); }));
    subscriptions_.push_back(eventBus->Subscribe(BoardEvent::BackHome, this, [this] { BackToHome(); }));
}

void CreateController::StartCreate(const std::string& configStr) {
    if (configStr.empty()) {
        if (toolbar) toolbar->ShowCreate();
        if (manager) manager->StartCreate();
        if (eventBus) eventBus->Fire(BoardEvent::HeadTitle, std::string(TitleCreate));
        return;
    }
    ShowPreviewMode();
    engine::LogInfo("preview: " + configStr);
    std::string error;
    auto level = Deserialize<ConfFirst>(configStr, &error);
    if (!level) engine::LogWarning("preview: the level text does not read: " + error);
    // A text that does not read shows the empty grid, as a refused level does.
    if (manager) manager->StartPreview(level.value_or(ConfFirst{}));
}

void CreateController::ShowPreviewMode() {
    previewing_ = true;
    if (toolbar) toolbar->ShowPreview();
    if (eventBus) eventBus->Fire(BoardEvent::HeadTitle, std::string(TitlePreview));
}

engine::Task<void> CreateController::OnEnd() {
    // One upload at a time: a second finish while the reply is awaited would store the level twice.
    if (uploading_ || previewing_ || !manager) co_return;
    uploading_ = true;
    engine::Handle<CreateController> self(this);
    // Cleared however the upload ends, a thrown error included, unless the window went with it.
    struct Uploading {
        engine::Handle<CreateController> owner;
        ~Uploading() {
            if (owner) owner->uploading_ = false;
        }
    } guard{self};

    Requets::UploadCustomGame request;
    request.userId = InitMark::Instance().userId;
    request.ques = CreateTilesManager::ExportText(manager->GenerateConfig());
    request.isSign = toolbar && toolbar->SignChosen();
    auto ctx = request.Send();
    if (!ctx) co_return;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (!self) co_return;
    if (ctx->code == ResponseCode::TIMEOUT) {
        Toast(NetworkErrorToast, ToastMs);
        co_return;
    }
    if (ctx->code != ResponseCode::OK) {
        Toast(FailedToast, ToastMs);
        co_return;
    }
    const Json& r = ctx->response;
    if (!r.is_object() || !r.contains("data") || !r["data"].is_object()) co_return;
    const Json& data = r["data"];
    std::string qid, unread;
    if (data.contains("qid") && !JsonValue<std::string>::Read(data["qid"], qid, unread)) qid.clear();
    if (qid.empty()) co_return;
    auto& player = PlayerData::Instance();
    player.questionId = qid;
    player.SaveToLocal();
    Toast(UploadedToast, ToastMs);
    ShowPreviewMode();
    TrackUtil::Track("user_question", Json{{"step", "upload"}});
}

void CreateController::BackToHome() {
    endAction.Invoke();
}

} // namespace game
