#pragma once
// Folders and platform settings of the asset layer.
//   packaged bundle folder: <dataPath>/AssetBundles/<platform>/ (the packaged folder a release ships)
//   update folder:          <data dir>/AssetBundles/<platform>/ (bundles downloaded later win)

#include "engine/Asset.h"
#include "engine/assets/AssetPacker.h"
#include "game/app/assets/WebLimits.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

enum class Platform { Android, IOS, Windows, MacOS, Web, Linux, Other };

class Utility {
public:
    static constexpr std::string_view AssetBundles = engine::kPackagedBundleFolder;
    static constexpr std::string_view AssetsManifestAsset = engine::kAssetsManifestPath;

    using LoadDelegate = std::function<engine::AssetPtr(const std::string& path, const std::type_info& type)>;
    using GetPlatformDelegate = std::function<std::string()>;

    struct Settings {
        // False: no bundles; paths load through `loadDelegate` (the development folder tree).
        bool assetBundleMode = true;
        LoadDelegate loadDelegate;
        GetPlatformDelegate getPlatformDelegate;
        // The folder holding the packaged AssetBundles/ folder; empty until Assets::Initialize.
        std::string dataPath;
        std::string downloadURL;
        // Loads by address (version lists, pictures) and bundle files downloaded by the updater;
        // a bundle file may take longer, as long as it keeps arriving.
        WebLimits webLimits;
        WebLimits downloadLimits{10, 5, 600};
        // Tests only: the fake game server on 127.0.0.1 speaks plain HTTP.
        bool allowLoopbackHttp = false;
    };
    // This runtime's settings.
    static Settings& State();

    static std::string GetPlatform();
    static std::string GetPlatformForAssetBundles(Platform platform);
    static Platform RunningPlatform();

    // The packaged folder next to the executable: "<executable's folder>/packaged".
    static std::string StreamingAssetsPath();
    static std::string PersistentDataPath();

    static std::string updatePath();
    static std::string GetRelativePath4Update(std::string_view path);
    static std::string GetDownloadURL(std::string_view filename);
    static std::string GetWebUrlFromDataPath(std::string_view filename);
    static std::string GetWebUrlFromStreamingAssets(std::string_view filename);

    // Whether the path is an address (http, https, file, ftp, jar) rather than a project path.
    static bool IsUrl(std::string_view path);

    // Whether the layer fetches this address: https:// and file:// (http:// only to 127.0.0.1,
    // when allowed for tests). Other schemes are refused, never sent.
    static bool CanFetch(std::string_view url);
    // A plain path as a file:// address; an address stays as it is.
    static std::string ToUrl(std::string_view path);

    // "a/b" + "c" → "a/b/c", without doubling a separator.
    static std::string Combine(std::string_view folder, std::string_view name);
};

} // namespace game
