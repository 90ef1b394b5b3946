#pragma once
// One load of the asset layer, keyed by the path (or bundle file) it was asked for. The registries
// create, poll and release entries; callers hold references and read `asset` once the entry is
// done. A plain Asset is the entry of a path nothing serves: done at once, with no object.

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "game/app/assets/LoadState.h"
#include "game/app/assets/Reference.h"
#include "engine/Event.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Asset : public Reference {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::type_info* assetType = &typeid(void);
    std::string name;
    LoadState loadState = LoadState::Init;
    std::string text;
    std::string bytes;
    engine::AssetPtr asset;
    // Fired once, from the per-frame step, when the load is done.
    engine::Event<Asset&> completed{"asset completed"};

    // True while the load is not done: a routine can poll it.
    bool MoveNext() { return !isDone(); }

    virtual bool isDone() { return true; }
    virtual float progress() { return 1.0f; }
    // Empty while there is no error.
    virtual std::string error() const { return error_; }
    virtual void SetError(std::string error) { error_ = std::move(error); }
    virtual void Load() {}
    virtual void Unload() {}

    // Ties one reference to the object's lifetime: it is dropped once the object is destroyed.
    void Require(engine::GameObject* holder);
    void Dequire(engine::GameObject* holder);
    void UpdateRequires();

    // The per-frame completion: true while the load is still running; once done, runs and
    // clears the completion handlers and answers false.
    bool Update();

protected:
    std::string error_;

private:
    std::optional<std::vector<engine::Handle<engine::GameObject>>> requires_;
};

} // namespace game
