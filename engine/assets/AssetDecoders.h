#pragma once
// The engine's own decoders, put into engine::AssetLoaders: pictures ("png", "jpg", "jpeg", and
// "svg" rasterised at its own size) as Texture and Sprite, "json"/"txt" as TextAsset, "prefab"
// as PrefabAsset. Call once at start-up; calling again is harmless.

namespace engine {

void RegisterAssetDecoders();

} // namespace engine
