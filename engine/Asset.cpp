#include "engine/Asset.h"

#include "engine/Runtime.h"

namespace engine {

namespace {
struct AssetSourceSlot {
    AssetSource* source = nullptr;
};
} // namespace

AssetSource* CurrentAssetSource() {
    if (!Runtime::Exists()) return nullptr;
    return Runtime::Current().Singleton<AssetSourceSlot>().source;
}

void SetAssetSource(AssetSource* source) { Runtime::Current().Singleton<AssetSourceSlot>().source = source; }

} // namespace engine
