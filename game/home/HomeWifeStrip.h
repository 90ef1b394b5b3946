#pragma once
namespace game {
// What the home screen needs of its retinue strip.
class HomeWifeStrip {
public:
    virtual ~HomeWifeStrip() = default;
    virtual void UpdateInfo() = 0;
    virtual void SetLastOne(bool isShow) = 0;
    virtual void ShowNewWife(int index) = 0;
};
} // namespace game
