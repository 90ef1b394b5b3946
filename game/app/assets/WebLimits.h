#pragma once
// The bounds of a fetch by address, the same three the game server's calls have: the reply must
// start within `firstSeconds`, keep arriving within `progressSeconds` of its latest data and end
// within `totalSeconds` however it trickles, so a stalled server never holds a load for good.

#include <cstdint>
#include <string>

namespace engine {
class WebRequest;
}

namespace game {

struct WebLimits {
    double firstSeconds = 10;
    double progressSeconds = 5;
    double totalSeconds = 30;
};

// One request measured against its limits on the device clock.
class RequestWatch {
public:
    void Start(const WebLimits& limits);
    // Why the request must end now; empty while it may go on.
    std::string Expired(const engine::WebRequest& request);

private:
    WebLimits limits_;
    double started_ = 0;
    double deadline_ = 0;
    uint64_t lastBytes_ = 0;
};

} // namespace game
