#pragma once
// The desktop's video advertisement: a countdown drawn over the game window. A rewarded video
// ends "true" when its countdown runs out; its close button asks first and, confirmed, ends it
// "0" (no reward). A full-screen video ends "true" when it runs out or is closed. The countdown
// runs on the frame clock (virtual headless) and stands still while the close question is open.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace host {

class VideoAdOverlay : public engine::Component {
public:
    static constexpr std::string_view kPrefabPath = "Assets/Res/UI/Host/VideoAd.prefab";
    enum class Kind { Reward, Full };
    using Done = std::function<void(const std::string& result)>;

    engine::Handle<engine::Text> countdownLabel;
    engine::Handle<engine::Image> countdownRing;
    engine::Handle<engine::Text> caption;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::GameObject> confirmPanel;
    engine::Handle<engine::Button> keepWatchingButton;
    engine::Handle<engine::Button> quitButton;

    // Opens the overlay as a scene root over everything; none (logged) when its window file does
    // not load.
    static VideoAdOverlay* Open(Kind kind, double seconds, Done done);

    Kind kind() const { return kind_; }
    double remaining() const { return remaining_; }
    bool confirming() const;
    // The close button: a rewarded video asks first, a full-screen one ends at once.
    void OnClose();
    // Forgets the caller (its host is going away); the window stays until closed.
    void Detach() { done_ = nullptr; }
    void OnKeepWatching();
    void OnQuit();

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Finish(const std::string& result);

    Kind kind_ = Kind::Reward;
    double duration_ = 0, remaining_ = 0, lastNow_ = 0;
    Done done_;
    engine::Subscription closeClicked_, keepClicked_, quitClicked_;
};

} // namespace host
