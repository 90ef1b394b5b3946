#include "game/puzzle/GameController.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/ChallengeEnd.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/HomeEntry.h"
#include "game/puzzle/TilesManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "game/core/EventBus.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"

namespace game {

namespace {

struct ChallengeFlag {
    bool value = false;
};

void Track(const char* name, Json properties) {
    if (auto& track = RuleHooks::Instance().trackEvent) track(name, properties);
}

} // namespace

bool GameController::IsChallenge() {
    return engine::Runtime::Current().Singleton<ChallengeFlag>().value;
}

void GameController::SetIsChallenge(bool value) {
    engine::Runtime::Current().Singleton<ChallengeFlag>().value = value;
}

void GameController::Fields(engine::FieldVisitor& v) {
    v.Field("tilesManager", tilesManager);
    v.Field("eventBus", eventBus);
    v.Enum("mode", mode, {"Normal", "Challenge", "Create"});
    v.Field("emptyArea", emptyArea);
}

void GameController::Awake() {
    if (emptyArea) subscriptions_.push_back(emptyArea->onClick.Subscribe(this, [this] { OnEmptyAction(); }));
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (!eventBus) return;
    subscriptions_.push_back(eventBus->Subscribe(BoardEvent::Finish, this, [this] { OnEnd(); }));
    subscriptions_.push_back(eventBus->Subscribe(BoardEvent::BackHome, this, [this] { BackToHome().Forget(); }));
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) SaveGame();
}

void GameController::OnApplicationQuit() {
    SaveGame();
}

void GameController::StartLevel() {
    if (state == GameState::Running) {
        // Back from the home screen: the board stands as it was left.
        SetIsChallenge(false);
        eventBus->Fire(BoardEvent::TipUpdate);
        return;
    }
    const int wanted = PlayerData::Instance().level;
    auto record = ConfigMgr::Instance().GetQuestionConfByLvl(wanted);
    if (!record) {
        engine::LogError("no level record for level " + std::to_string(wanted));
        return;
    }
    startTime = TimeUtil::ServerTime();
    state = GameState::Running;
    SetIsChallenge(false);
    level = wanted;
    config = std::move(record);
    const std::string key = GetSaveID(config.get());
    const std::string text = key.empty() ? std::string() : engine::PlayerPrefs::GetString(key, "");
    if (tilesManager) {
        tilesManager->restoresScore = true;
        tilesManager->LoadLevel(config, text);
    }
    eventBus->Fire(BoardEvent::StartLevel, level);
}

void GameController::StartChallenge(std::shared_ptr<const ConfFirst> challenge) {
    if (state == GameState::Running) {
        SetIsChallenge(true);
        eventBus->Fire(BoardEvent::TipUpdate);
        return;
    }
    config = std::move(challenge);
    state = GameState::Running;
    SetIsChallenge(true);
    const std::string key = GetSaveID(config.get());
    const std::string text = key.empty() ? std::string() : engine::PlayerPrefs::GetString(key, "");
    if (tilesManager) {
        // The score and best combo in the player record belong to the normal level.
        tilesManager->restoresScore = false;
        tilesManager->LoadChallenge(config, text);
    }
    eventBus->Fire(BoardEvent::StartChallenge);
}

void GameController::OnEnd() {
    if (state != GameState::Running) return;
    FinishGame().Forget();
    state = GameState::End;
    ConfigMgr::Instance().CheckQuestionConfOnline().Forget();
}

engine::Task<void> GameController::FinishGame() {
    engine::Handle<GameController> self(this);
    ClearSave();
    if (mode == GameDefines::GameMode::Normal) {
        auto& player = PlayerData::Instance();
        Track("pass_round", Json{{"lvl", level},
                                 {"duration", TimeUtil::ServerTime() - startTime},
                                 {"score", player.finishScore / 10},
                                 {"combo", player.curLevelMaxCombo}});
        player.PassRound(level);
        if (auto& set = RuleHooks::Instance().setUserProperties) set(Json{{"lvl", player.level}});
        auto shown = FinishLayer::Show(level, true);
        co_await shown;
        if (!self) co_return;
        if (tilesManager) tilesManager->CleanAll();
        endAction.Invoke();
    } else if (mode == GameDefines::GameMode::Challenge) {
        // The board stays as it is under the reward or result window.
        auto shown = ChallengeEnd::Instance().finish();
        co_await shown;
        if (!self) co_return;
        GameGlobal::Instance().EventManager().OnChallengeSuccess.Invoke();
        endAction.Invoke();
    }
}

void GameController::SetState(GameState value) {
    if (value == state) return;
    if (value == GameState::End) FinishGame().Forget();
    state = value;
}

engine::Task<void> GameController::BackToHome() {
    engine::Handle<GameController> self(this);
    auto shown = HomeEntry::Show(false);
    co_await shown;
    if (!self) co_return;
    SaveGame();
    endAction.Invoke();
}

void GameController::OnEmptyAction() {
    if (eventBus) eventBus->Fire(BoardEvent::Action);
}

std::string GameController::GetSaveID(const ConfFirst* conf) const {
    if (!conf) return "";
    switch (mode) {
    case GameDefines::GameMode::Challenge: return "challenge_" + std::to_string(conf->id);
    case GameDefines::GameMode::Normal: return std::to_string(conf->id);
    case GameDefines::GameMode::Create: return "";
    }
    return "";
}

void GameController::SaveGame() {
    if (state != GameState::Running || !tilesManager) return;
    const std::string key = GetSaveID(config.get());
    if (key.empty()) return;
    engine::PlayerPrefs::SetString(key, tilesManager->GetSaveString());
    engine::PlayerPrefs::Save();
}

void GameController::ClearSave() {
    const std::string key = GetSaveID(config.get());
    if (key.empty()) return;
    engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::Save();
}

} // namespace game
