#pragma once
// Files and pictures fetched by URL for the screens, outside the game-server protocol: plain GETs,
// up to five URLs at a time, the same URL never twice at once, a weakly held memory cache of
// pictures and an optional cache on disk under the app's cache folder. A body is bounded in size,
// a picture is decoded only once the whole body arrived, and cached only after it decoded.

#include "engine/Task.h"
#include "engine/render/Texture.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace game {

enum class FileDownloadType { Binary = 0, Texture = 1 };

struct FileDownloadContext;
using FileDownloadCallback = std::function<void(FileDownloadContext&)>;

struct FileDownloadContext {
    std::string url;
    std::optional<std::string> cachePath;
    FileDownloadType type = FileDownloadType::Binary;
    int retry = 0;
    std::optional<std::string> error;
    std::string bytes;
    engine::TexturePtr texture;
    FileDownloadCallback callback;
};
using FileDownloadContextPtr = std::shared_ptr<FileDownloadContext>;

class FileDownloader {
public:
    static constexpr size_t kMaxInFlight = 5;
    static constexpr uint64_t kMaxBytes = 8u << 20;

    struct State {
        std::map<std::string, std::weak_ptr<engine::Texture>> textures;
        std::deque<FileDownloadContextPtr> sendQueue;
        std::set<std::string> downloading;
        bool hooked = false;
    };
    static State& state();

    static FileDownloadContextPtr Download(const std::string& url, FileDownloadType type,
                                           FileDownloadCallback callback,
                                           std::optional<std::string> cachePath = std::nullopt,
                                           int retry = 0);
    // The disk-cache file of a URL; none when the cache folder name is not a plain relative name.
    static std::optional<std::filesystem::path> GetCacheFilename(const std::string& url,
                                                                 const std::string& cachePath);
    static void DeleteCache(const std::string& url, const std::string& cachePath);
    // Deletes one cache folder with its files; false for a name outside the cache folder.
    static bool ClearCache(const std::string& cachePath);
    // The cache folder of that name; none for an empty or absolute name or one with "..".
    static std::optional<std::filesystem::path> CacheFolder(const std::string& cachePath);

    static void OnUpdate();

private:
    static engine::Task<void> Transfer(FileDownloadContextPtr ctx);
    static engine::Task<void> Fetch(FileDownloadContextPtr ctx);
    static void Deliver(FileDownloadContext& ctx);
};

} // namespace game
