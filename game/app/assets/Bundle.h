#pragma once
// One bundle file opened synchronously. `name` is the file's full path; the opened file is held
// in `asset` and read as assetBundle(). A bundle holds one reference on each bundle it needs.

#include "game/app/assets/Asset.h"
#include "game/app/assets/AssetBundle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Bundle;
}

namespace game {

class Bundle : public Asset {
public:
    std::vector<std::shared_ptr<Bundle>> dependencies;
    // The bundle name the file was opened for; the file's own table must name the same bundle,
    // so a file copied under the wrong name is refused.
    std::string bundleName;

    std::shared_ptr<AssetBundle> assetBundle() const { return std::dynamic_pointer_cast<AssetBundle>(asset); }

    void Load() override;
    void Unload() override;
    // Ends an open still under way at once, for a synchronous load that needs the file now.
    virtual void Complete() {}

protected:
    // Takes an opened file into `asset`, or sets the error when there is none or it names another
    // bundle.
    void Accept(std::unique_ptr<engine::Bundle> opened);
};

} // namespace game
