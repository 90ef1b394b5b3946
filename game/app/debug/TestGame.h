#pragma once
// Checks run by hand on a device: the free-reward request, the advertisement rate by level, the
// clock-error path and the key-info request. Placed in a scene it does nothing by itself.

#include "engine/Component.h"
#include "engine/Task.h"

namespace game {

class TestGame : public engine::Component {
public:
    enum class BonusType { Tip = 1, Energy = 2 };

    int level = 1;
    BonusType bonusType = BonusType::Tip;
    float adRate = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Asks for three of the bonus kind, then logs in and syncs again.
    engine::Task<void> TestServer();
    // 1 - 0.7^(level / 3) from level 3 on, else 0.
    void TestAdvertisementRate();
    void TestTimeError();
    engine::Task<void> TestGetKeyInfo();
};

} // namespace game
