#pragma once
// Opens the customer-service mini program through the host.

#include <string>
#include <string_view>

namespace game {

class AppManager {
public:
    static constexpr const char* kMiniProgramPath = "/pages/index/index?origin=cservice&fromGameId=quilvern2-app";

    static void LaunchMiniProgram();
    // Not "true": the host shows its own customer-service notice.
    static void LaunchMiniProgramResult(const std::string& message);

    // The path with the player's ids, each percent-encoded so that no id adds or changes a
    // parameter.
    static std::string MiniProgramPath(std::string_view userId, int64_t fakeId);
    static std::string PercentEncode(std::string_view text);
};

} // namespace game
