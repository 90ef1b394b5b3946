#pragma once
// The player's display ID on the home screen, "ID: 123", with "!" while the server has not yet
// given the account its user id; empty until the ID is known.

#include "engine/Component.h"
#include "engine/Subscription.h"

#include <cstdint>
#include <string>

namespace game {

class IDentifyLabel : public engine::Component {
public:
    static std::string TextOf(int64_t fakeID, int uid);

    void Start() override;
    void ShowID();

private:
    engine::Subscription resync_;
};

} // namespace game
