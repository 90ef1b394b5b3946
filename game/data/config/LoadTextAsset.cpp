#include "game/data/config/LoadTextAsset.h"

namespace game {

engine::Task<std::shared_ptr<engine::TextAsset>> LoadTextAsset(std::string path) {
    // An asynchronous load resumes on a later frame; keep that shape for callers.
    co_await engine::NextFrame();
    co_return engine::LoadAsset<engine::TextAsset>(path);
}

} // namespace game
