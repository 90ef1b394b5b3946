#pragma once
// One task of a task wall: its texts, progress and whether its reward was taken.

#include <optional>
#include <string>

namespace game {

class WallTaskData {
public:
    std::string taskId;
    std::string name;
    std::string icon;
    std::string desc;
    std::optional<std::string> actionNameValue;
    int awareValue = 0;
    // Above 1 means finished.
    int status = 0;
    // 1: the reward is taken automatically.
    int awareAccpetType = 0;
    // 0 until the reward is taken, then 1.
    int awareAccpetStatus = 0;

    std::string actionName() const { return actionNameValue.value_or("去玩"); }
    void setActionName(std::optional<std::string> value) { actionNameValue = std::move(value); }
    bool isAwardAuto() const { return awareAccpetType == 1; }
    bool isAwarded() const { return awareAccpetStatus != 0; }
    bool isFinished() const { return status > 1; }
    // Marks the reward taken and gives its amount; a second take gives it again, so whoever
    // pays the reward checks isAwarded first.
    int getAward();
};

} // namespace game
