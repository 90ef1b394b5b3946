#pragma once
// One run of the poem game inside the festival window: the start request, level after level
// generated, shown and timed, a pass scored, a time-out offered a revive by video, and the run's
// end (completed or quit) reported with its score. A plain singleton: it outlives the windows and
// keeps nothing of a run on disk.

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PoemAniController;
class PoemAnswerData;
class PoemGroupTime;
class PoemLayer;
class PoemSentenceData;
class PoemTileData;

class PoemController {
public:
    static constexpr const char* kNotReady = "数据尚未加载完成，请稍候再试";

    static PoemController& instance();

    engine::Handle<PoemLayer> poemLayer;
    engine::Handle<PoemGroupTime> timeController;
    engine::Handle<PoemAniController> aniController;
    bool isEntered = false;
    bool isReborn = false;
    engine::Handle<engine::GameObject> boxConfirm;

    engine::Task<void> Init(PoemLayer* layer);
    // Readies a run and asks the server for it: true when it may start.
    engine::Task<bool> RequestData();
    void StartGame(bool isRestart);
    void QuitLevel();
    void QuitGame();
    void Clear();

    void SetAnswer(PoemAnswerData& answer);
    void UnSetAnswer(PoemTileData& cell);
    void SelectTile(const PoemTileData& cell);
    void SetNextSelected();

    void RestartCurLevel();
    // The revive the time-out dialog's OK starts; the dialog stays while the video plays.
    engine::Task<void> Revive();

private:
    engine::Task<void> EnterNextLevel(bool isStart);
    engine::Task<void> PassLevel(PoemSentenceData* line);
    engine::Task<void> CompleteAllLevel();
    engine::Task<void> Quit();
    void OnPoemSentenceStateChange(PoemSentenceData* line);
    void OnPoemTimeOut();
    void StopTimer();

    bool reviving_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
