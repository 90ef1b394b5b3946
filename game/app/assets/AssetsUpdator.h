#pragma once
// The bundle version update: compares the version list in the update folder ("versions.txt",
// first copied from the packaged one) with the download server's, fetches every bundle file that
// is new or changed, and the platform manifest bundle, then restarts the asset layer, which from
// then on opens those files from the update folder.
//
// Files are fetched one at a time into a staging folder inside the update folder (a name no
// bundle can have), each resuming a partial file by range. Only once every file has arrived and
// opens as the bundle it is named for, matching the hash the new platform manifest gives it, are
// they moved into the update folder and their versions recorded: a failed run leaves the bundles
// in use as they were and records no version. Names from the server's list are bundle names
// (one path component), so none reaches outside the folder; any other is skipped.
//
// Nothing in the game starts an update; a test places the behaviour and awaits CheckUpdate.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "game/app/assets/Download.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AssetsUpdator final : public engine::Component {
public:
    enum class State { Wait = 0, Checking = 1, Downloading = 2, Completed = 3, Error = 4 };

    // A longer list is refused: no update has that many bundles.
    static constexpr size_t kMaxListEntries = 4096;
    static constexpr std::string_view kStagingFolder = ".download";

    // The behaviour that last started; none before.
    static AssetsUpdator* Instance();

    State state = State::Wait;
    engine::Event<> OnComplete{"AssetsUpdator.OnComplete"};
    engine::Event<float> OnProgress{"AssetsUpdator.OnProgress"};
    engine::Event<const std::string&> OnError{"AssetsUpdator.OnError"};
    std::map<std::string, std::string> _versions;
    std::map<std::string, std::string> _serverVersions;
    std::vector<std::unique_ptr<game::Download>> _downloads;
    int _downloadIndex = 0;
    std::string message = "click Check to start.";
    std::string versionsTxt = "versions.txt";

    // 1 once the update completed (also with nothing to fetch), 0 when it failed. Called while
    // an update runs, it answers that update's outcome.
    engine::Task<int> CheckUpdate();

    void StartUpdate();
    void LoadVersions(const std::string& text);
    // Lines "name:version"; a line without a ":" is ignored, and only the first two parts count.
    static void LoadText2Map(const std::string& text, std::map<std::string, std::string>& map);
    void Download();
    void Complete();
    void onProgress(const std::string& url, float p);
    void onError(const std::string& e);
    // Deletes the update folder: the packaged bundles are used again.
    void Clear();

    // Whether a name from the server's list may become a file in the update folder.
    static bool IsFileName(const std::string& name);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeServerVersions(const std::string& text);
    std::string StagingPath() const;
    // Every staged file opens as its bundle and matches the new platform manifest; the reason
    // when one does not (that file is deleted, so a later run fetches it again).
    std::string CheckStaged();
    bool MoveStaged();
};

} // namespace game
