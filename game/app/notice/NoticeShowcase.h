#pragma once
// Opens the notice board with a picture of our own and two days of countdown, so the launcher can
// show (and screenshot) it: "--window Notify/Showcase/Notice".

#include "engine/Component.h"

namespace game {

class NoticeShowcase : public engine::Component {
public:
    static constexpr const char* PicturePath = "Assets/Res/Textures/Notify/Showcase/banner.png";
    void Start() override;
};

} // namespace game
