#include "game/app/assets/Utility.h"

#include "engine/Runtime.h"

#include <filesystem>

namespace game {

Utility::Settings& Utility::State() {
    return engine::Runtime::Current().Singleton<Settings>();
}

std::string Utility::GetPlatform() {
    auto& s = State();
    if (s.getPlatformDelegate) return s.getPlatformDelegate();
    return GetPlatformForAssetBundles(RunningPlatform());
}

std::string Utility::GetPlatformForAssetBundles(Platform platform) {
    switch (platform) {
    case Platform::Android:
        return "Android";
    case Platform::IOS:
        return "iOS";
    case Platform::Windows:
        return "Windows";
    case Platform::MacOS:
        return "OSX";
    case Platform::Web:
        return "WebGL";
    case Platform::Linux:
        return std::string(engine::kDefaultBundlePlatform);
    case Platform::Other:
        break;
    }
    return {};
}

Platform Utility::RunningPlatform() {
#if defined(__ANDROID__)
    return Platform::Android;
#elif defined(__APPLE__)
    return Platform::MacOS;
#elif defined(_WIN32)
    return Platform::Windows;
#elif defined(__EMSCRIPTEN__)
    return Platform::Web;
#elif defined(__linux__)
    return Platform::Linux;
#else
    return Platform::Other;
#endif
}

std::string Utility::StreamingAssetsPath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path folder = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    return (folder / "packaged").string();
}

std::string Utility::PersistentDataPath() {
    return engine::Runtime::Current().dataDir().string();
}

std::string Utility::Combine(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string Utility::updatePath() {
    return Combine(Combine(PersistentDataPath(), AssetBundles), GetPlatform()) + "/";
}

std::string Utility::GetRelativePath4Update(std::string_view path) {
    return updatePath() + std::string(path);
}

std::string Utility::GetDownloadURL(std::string_view filename) {
    return Combine(Combine(State().downloadURL, GetPlatform()), filename);
}

std::string Utility::GetWebUrlFromDataPath(std::string_view filename) {
    return Combine(Combine(State().dataPath, AssetBundles), GetPlatform()) + "/" + std::string(filename);
}

std::string Utility::GetWebUrlFromStreamingAssets(std::string_view filename) {
    std::string update = GetRelativePath4Update(filename);
    std::error_code ec;
    if (std::filesystem::is_regular_file(update, ec)) return update;
    return Combine(StreamingAssetsPath(), filename);
}

bool Utility::CanFetch(std::string_view url) {
    if (url.starts_with("https://") || url.starts_with("file://")) return true;
    return State().allowLoopbackHttp && url.starts_with("http://127.0.0.1:");
}

std::string Utility::ToUrl(std::string_view path) {
    if (IsUrl(path)) return std::string(path);
    std::error_code ec;
    return "file://" + std::filesystem::absolute(std::filesystem::path(path), ec).string();
}

bool Utility::IsUrl(std::string_view path) {
    for (std::string_view scheme : {"http://", "https://", "file://", "ftp://", "jar:file://"})
        if (path.starts_with(scheme)) return true;
    return false;
}

} // namespace game
