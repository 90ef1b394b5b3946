#pragma once
// A bundle file fetched by address (a packaged folder that is a URL), held in memory and opened
// from there. `hash` is the platform manifest's content hash of the bundle: when known, a file
// that does not match it is refused rather than opened. Nothing is cached on disk; `cache` only
// says whether the layer asked for it (not for the platform manifest bundle).

#include "game/app/assets/Bundle.h"
#include "game/app/assets/WebLimits.h"

#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

namespace game {

class WebBundle final : public Bundle {
public:
    static constexpr uint64_t kMaxBytes = uint64_t{256} << 20;

    WebBundle();
    ~WebBundle() override;

    bool cache = true;
    std::string hash; // 32 hex digits, or empty (or all zero) when unknown

    bool isDone() override;
    float progress() override;
    void Load() override;
    void Unload() override;

private:
    std::unique_ptr<engine::WebRequest> request_;
    RequestWatch watch_;
};

} // namespace game
