#pragma once
// Feedback every screen gives the player: toasts, the no-network check, the pop-in of list rows
// and the energy icons that fly between the energy counter and a button. No state of its own.

#include "engine/Math.h"
#include "engine/Task.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class CommonUtils {
public:
    static constexpr const char* PowerIconPath = "Assets/Res/UI/Common/PowerIcon.prefab";
    static constexpr const char* GetPowerEffectPath = "Assets/Res/UI/Effect/getPower.prefab";
    static constexpr float FlightSeconds = 1;
    static constexpr float FlightStagger = 0.08f;
    // Played once on the arrival of received energy; the effect goes when the clip ends.
    static constexpr const char* GetPowerClip = "getPower";

    static void ShowToast(const std::string& msg, int duration, engine::Vector3 position = {});
    // True when there is no network; with `toast` the player is told so.
    static bool CheckNoNetwork(bool toast, engine::Vector3 position = {});
    static void SetShowAnim(engine::GameObject* item, float delayTime);
    // One icon from the counter to the spending button; it follows a moving button.
    static engine::Task<void> PlayUseEnergyAnim(engine::GameObject* container,
                                                engine::RectTransform* fromIcon,
                                                engine::RectTransform* toIcon);
    // `count` icons from a reward to where the counter is now; ends once all flights started. The
    // icons live under the window layer, so they outlive the window that started them.
    static engine::Task<void> PlayGetEnergyAnim(int count, engine::RectTransform* fromIcon,
                                                engine::RectTransform* toIcon);

    // The point of a flight at v in 0..1, and the icon's scale there.
    static engine::Vector3 FlightPoint(engine::Vector3 from, engine::Vector3 middle, engine::Vector3 to,
                                       float v);
    static engine::Vector3 FlightScale(engine::Vector3 fromScale, float v);
    // Routes the player rules' dialogs and toasts to the window system.
    static void InstallRuleHooks();
};

} // namespace game
