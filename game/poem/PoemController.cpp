#include "game/poem/PoemController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"
#include "game/poem/PoemAniController.h"
#include "game/poem/PoemAutoGenerator.h"
#include "game/poem/PoemC2S.h"
#include "game/poem/PoemData.h"
#include "game/poem/PoemFailConfirmLayer.h"
#include "game/poem/PoemGroupTime.h"
#include "game/poem/PoemLayer.h"
#include "game/poem/Windows.h"
#include "game/shop/ads/VideoType.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

namespace game {

namespace {

void Toast(const std::string& text, int ms) {
    CommonUtils::ShowToast(text, ms, {0, 0, 0});
}

template <class T>
engine::Handle<T> ChildComponent(engine::Component* of, const char* path) {
    engine::GameObject* child = of ? of->gameObject()->FindChild(path) : nullptr;
    return engine::Handle<T>(child ? child->GetComponent<T>() : nullptr);
}

} // namespace

PoemController& PoemController::instance() {
    return engine::Runtime::Current().Singleton<PoemController>();
}

engine::Task<void> PoemController::Init(PoemLayer* layer) {
    auto init = PoemData::Instance().Init();
    co_await init;
    poemLayer = engine::Handle<PoemLayer>(layer);
    timeController = ChildComponent<PoemGroupTime>(layer, PoemLayer::kTimePath);
    aniController = ChildComponent<PoemAniController>(layer, PoemLayer::kAniPath);
    if (aniController) aniController->Init();
    // A window opened again binds afresh; its listeners are never doubled.
    subscriptions_.clear();
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnPoemSentenceStateChange.Subscribe(
        nullptr, [this](PoemSentenceData* line) { OnPoemSentenceStateChange(line); }));
    subscriptions_.push_back(events.OnPoemTimeOut.Subscribe(nullptr, [this] { OnPoemTimeOut(); }));
}

void PoemController::Clear() {
    subscriptions_.clear();
}

engine::Task<bool> PoemController::RequestData() {
    auto& data = PoemData::Instance();
    auto init = data.Init();
    co_await init;
    if (!data.inited) {
        Toast(kNotReady, 2000);
        co_return false;
    }
    data.SetLevel(0);
    auto start = C2S::ReqStart();
    const std::string error = co_await start;
    if (!error.empty()) {
        Toast(error, 1000);
        co_return false;
    }
    // Without a poem there is no level to enter and the window could not be left: no run.
    if (PoemAutoGenerator::Instance().bank.empty()) {
        engine::LogWarning("poem start: the bank holds no playable poem");
        Toast(kNotReady, 2000);
        co_return false;
    }
    co_return true;
}

void PoemController::StartGame(bool /*isRestart*/) {
    GameGlobal::Instance().EventManager().OnPoemLevelChange.Invoke();
    EnterNextLevel(true).Forget();
}

void PoemController::StopTimer() {
    if (timeController) timeController->StopCD();
}

engine::Task<void> PoemController::EnterNextLevel(bool isStart) {
    isReborn = false;
    auto& data = PoemData::Instance();
    auto& generator = PoemAutoGenerator::Instance();
    const int level = data.level();
    if (level < 0 || generator.bank.size() < static_cast<size_t>(level) + 1) co_return;
    const DifficultyPoem difficulty = PoemConstVal::GetDifficulty(level + 1);
    data.StartNextLevel(generator.GenPoemLevelConfig(level, difficulty));
    if (timeController) timeController->ResetCD();
    if (poemLayer) {
        auto setUp = poemLayer->StartSetUp();
        co_await setUp;
    }
    if (aniController) {
        auto entry = isStart ? aniController->StartGame() : aniController->EnterNextLevel();
        co_await entry;
    }
    if (timeController) timeController->StartCD();
    isEntered = true;
}

void PoemController::OnPoemSentenceStateChange(PoemSentenceData* line) {
    const auto* level = PoemData::Instance().levelData.get();
    if (!line || !line->isCorrect() || !level || line != level->question()) return;
    PassLevel(line).Forget();
}

engine::Task<void> PoemController::PassLevel(PoemSentenceData* /*line*/) {
    isEntered = false;
    StopTimer();
    if (aniController) {
        auto pass = aniController->PassLevel();
        co_await pass;
    }
    auto& data = PoemData::Instance();
    data.EndCurLevel();
    const double left = isReborn || !timeController ? 0.0 : timeController->leftTime();
    data.AddScore(left);
    data.SetLevel(data.level() + 1);
    if (static_cast<size_t>(data.level()) < PoemAutoGenerator::Instance().bank.size()) {
        EnterNextLevel(false).Forget();
    } else {
        auto complete = CompleteAllLevel();
        co_await complete;
    }
}

engine::Task<void> PoemController::CompleteAllLevel() {
    StopTimer();
    auto send = C2S::ReqScore();
    const std::string error = co_await send;
    if (!error.empty()) Toast(error, 1000);
    if (aniController) {
        auto end = aniController->CompleteAllLevel();
        co_await end;
    }
    PoemData::Instance().ClearCurData();
    GameGlobal::Instance().EventManager().OnPoemEnd.Invoke();
}

void PoemController::OnPoemTimeOut() {
    StopTimer();
    GameGlobal::Instance().EventManager().OnPoemTimeOutConfirmShow.Invoke();
    if (boxConfirm) return; // one dialog a time-out
    engine::GameObject* box = UIManager::ShowSync<FailConfirmLayer>(
        OkPara([this] { Revive().Forget(); }, [this] { QuitLevel(); }, false));
    boxConfirm = engine::Handle<engine::GameObject>(box);
    if (!box) return;
    if (poemLayer) box->transform()->SetPosition(poemLayer->transform()->position());
    const auto* level = PoemData::Instance().levelData.get();
    if (auto* content = box->GetComponent<PoemFailConfirmLayer>(); content && level) content->updateContent(level->poem);
}

engine::Task<void> PoemController::Revive() {
    if (reviving_) co_return;
    reviving_ = true;
    auto video = UiHooks::Instance().playRewardVideo(VideoType::Poem, engine::Vector3{0, 1280, 0}, false);
    bool watched = false;
    try {
        watched = co_await video;
    } catch (...) {
        reviving_ = false;
        throw;
    }
    reviving_ = false;
    if (!watched) co_return; // the dialog stays for another choice
    if (boxConfirm) engine::Destroy(boxConfirm.Get());
    boxConfirm = {};
    RestartCurLevel();
}

void PoemController::RestartCurLevel() {
    if (timeController) {
        timeController->ResetCD();
        timeController->StartCD();
    }
    isEntered = true;
    isReborn = true;
}

void PoemController::QuitLevel() {
    if (!isEntered) return;
    Quit().Forget();
}

engine::Task<void> PoemController::Quit() {
    // Cleared so a quit asked again during the result, or the next opening, does nothing.
    isEntered = false;
    if (boxConfirm) engine::Destroy(boxConfirm.Get());
    boxConfirm = {};
    StopTimer();
    auto& data = PoemData::Instance();
    data.EndCurLevel();
    if (data.score() > 0) {
        auto send = C2S::ReqScore();
        const std::string error = co_await send;
        if (!error.empty()) Toast(error, 1000);
    }
    if (aniController) {
        auto end = aniController->QuitLevel();
        co_await end;
    }
    PoemData::Instance().ClearCurData();
}

void PoemController::QuitGame() {
    if (aniController) aniController->QuitGame();
}

void PoemController::SetAnswer(PoemAnswerData& answer) {
    if (auto* level = PoemData::Instance().levelData.get()) level->SetAnswer(answer);
}

void PoemController::UnSetAnswer(PoemTileData& cell) {
    if (auto* level = PoemData::Instance().levelData.get()) level->UnSetAnswer(cell);
}

void PoemController::SelectTile(const PoemTileData& cell) {
    if (auto* level = PoemData::Instance().levelData.get()) level->SelectTile(cell);
}

void PoemController::SetNextSelected() {
    if (auto* level = PoemData::Instance().levelData.get()) level->SetNextSelected();
}

} // namespace game
