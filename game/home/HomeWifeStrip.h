#pragma once
// What the home screen asks of the retinue strip. The strip is a component under the node
// "WifeScroll" of the home window that also derives from this interface; the home screen finds it
// there and does without it (logging once) while there is none.

namespace game {

class HomeWifeStrip {
public:
    virtual ~HomeWifeStrip() = default;
    // Rebuilds the strip's slots from the player's retinue.
    virtual void UpdateInfo() = 0;
    // Shows the empty slot for the next retainer, or removes it.
    virtual void SetLastOne(bool isShow) = 0;
    // Presents the member at this index of the strip as just joined; any other index does nothing.
    virtual void ShowNewWife(int index) = 0;
};

} // namespace game
