#pragma once

namespace game {

enum class LoadState { Init = 0, LoadAssetBundle = 1, LoadAsset = 2, Loaded = 3, Unload = 4 };

} // namespace game
