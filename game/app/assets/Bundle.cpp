#include "game/app/assets/Bundle.h"

#include "engine/Log.h"
#include "engine/assets/Bundle.h"

namespace game {

void Bundle::Load() {
    Accept(engine::Bundle::Open(name));
}

void Bundle::Accept(std::unique_ptr<engine::Bundle> opened) {
    if (opened && opened->name() != bundleName) {
        engine::LogError("bundle file " + name + " holds the bundle \"" + opened->name() + "\", not \"" +
                         bundleName + "\"");
        opened.reset();
    }
    if (!opened) {
        SetError(name + " LoadFromFile failed.");
        return;
    }
    asset = std::make_shared<AssetBundle>(std::move(opened));
}

void Bundle::Unload() {
    if (auto b = assetBundle()) b->Unload();
    asset = nullptr;
}

} // namespace game
