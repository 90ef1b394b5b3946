#pragma once
// A load by address (https:// or file://): the whole body, held in memory up to kMaxBytes. A
// texture is decoded into `asset`, a sound decoded as WAV into `asset`, a text asset's body goes
// to `text` (no object) and any other kind's body to `bytes`. A failed, refused or timed-out
// request ends the load done with the reason in `error`.

#include "game/app/assets/Asset.h"
#include "game/app/assets/WebLimits.h"

#include <memory>

namespace engine {
class WebRequest;
}

namespace game {

class WebAsset final : public Asset {
public:
    static constexpr uint64_t kMaxBytes = uint64_t{16} << 20;

    WebAsset();
    ~WebAsset() override;

    bool isDone() override;
    float progress() override;
    void Load() override;
    void Unload() override;

private:
    void Take(const std::string& body);

    std::unique_ptr<engine::WebRequest> www_;
    RequestWatch watch_;
};

} // namespace game
