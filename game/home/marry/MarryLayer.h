#pragma once
// The marriage draw: three closed sedans; the tapped one reveals the prize held in the player
// record (drawn in advance by the server, or offline by the client), the two others reveal decoys,
// the prize moves to the middle with its title, and the way back home flies any energy won.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <climits>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Random;
class SkeletonAnimation;
} // namespace engine

namespace game {

class MarrySedan;
class OnlyOneClickButton;

class MarryLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "MarryLayer/MarryLayer";
    static constexpr int kNotDrawn = INT_MIN;
    static constexpr const char* kHeroPath = "Assets/Res/UI/Home/Heroes/hero_";

    engine::Handle<MarrySedan> Sedan1, Sedan2, Sedan3;
    engine::Handle<engine::GameObject> GetResultObj;
    engine::Handle<engine::GameObject> HeroPos;
    engine::Handle<engine::GameObject> LightPos;
    engine::Handle<engine::GameObject> DefaultBG; // our own backdrop, hidden behind a copy of the home's
    engine::Handle<engine::GameObject> Title;
    engine::Handle<engine::GameObject> GetWife, GetEnergy, GetTip;
    engine::Handle<OnlyOneClickButton> OutBtn;
    engine::Handle<engine::SkeletonAnimation> LightAnim;
    engine::Handle<engine::SkeletonAnimation> HeroAnim;
    int GetRewardIdx = kNotDrawn;
    int WifeInUserDaraArrIndex = -1;
    int clickIndex = 0;

    // Reward codes: above 0 a retainer id, -199..-100 energy of (-code) mod 100, else five hints.
    static bool IsEnergyCode(int code) { return code >= -199 && code <= -100; }
    static int EnergyAmount(int code) { return (-code) % 100; }
    // The two decoys shown on the sedans not tapped, in the order they are placed: two different
    // codes, neither equal to the drawn one.
    static std::vector<int> GetOtherRewards(int code, const std::vector<int>& owned, int level,
                                            engine::Random& random);
    // Which sedans get decoy 1 and decoy 2 after a tap on `tapped`.
    static std::pair<int, int> DecoySedans(int tapped);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow() override;

    void OnClickGetMarry(int index);
    void OnCloseThis();
    MarrySedan* SedanAt(int index) const;
    void PlayHeroAnim(int code);
    // Whether the draw has reached its result (title and way home shown).
    bool showingResult() const { return showingResult_; }
    void ShowResult();

private:
    engine::Task<void> LoadHero();
    engine::Task<void> Reveal();
    engine::Task<void> Close();

    bool showingResult_ = false;
    bool closing_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
