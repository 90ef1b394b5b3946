#pragma once
// The level creator's grid: the 9 by 9 cells drawn by the board's own cell views, the candidate
// buttons under it, the steps of a build and the level record it exports. A preview shows a stored
// level on the same grid and cannot be edited.

#include "game/data/config/ConfFirst.h"
#include "game/modes/builder/IdiomJoint.h"
#include "game/modes/builder/TileCreateGroupManager.h"
#include "game/puzzle/BoardGrid.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/assets/PrefabAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class EventBus;
class IdiomTile;
class LayoutManager;

class CreateTilesManager : public engine::Component {
public:
    static constexpr int kCandidates = 9;
    // The candidate buttons' grid of three by three under the board.
    static constexpr float kCandidateDx = 215, kCandidateTop = -50, kCandidateDy = 65;

    int width = kBoardSize;
    int height = kBoardSize;
    engine::PrefabPtr idiomTemplate; // a button carrying IdiomTile
    engine::PrefabPtr tileTemplate;  // the board's cell view
    engine::Handle<EventBus> eventBus;
    engine::Handle<LayoutManager> layoutManager;
    DataGrid tileDatas;
    TileGrid tiles;
    std::unique_ptr<TileCreateGroupManager> groupManager; // create mode only
    std::vector<engine::Handle<IdiomTile>> idiomObjects;
    std::vector<IdiomJoint> idiomsPicked;
    int step = 0;

    void Fields(engine::FieldVisitor& v) override;

    void StartCreate();
    // Shows a stored level; a record that fails the level check leaves the grid empty. False then.
    bool StartPreview(const ConfFirst& level);
    // The built level; empty outside create mode.
    ConfFirst GenerateConfig() const;
    // The level as the server stores it: compact JSON, fields in the record's order, none as null.
    static std::string ExportText(const ConfFirst& level);

    void OnPickIdiom(const IdiomJoint& joint);
    void OnUndoPick();

    void SetupTiles();
    void AlignTiles();
    void GenerateIdioms();
    void GenerateIdiomsActor(const IdiomJoint& joint, int index);
    void ClearIdioms();
    // Every cell drawn again from its record.
    void ResetTiles();

private:
    bool tilesBuilt_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
