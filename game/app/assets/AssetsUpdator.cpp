#include "game/app/assets/AssetsUpdator.h"

#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetPacker.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/Utility.h"
#include "game/app/assets/Versions.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxListBytes = size_t{1} << 20;

struct UpdatorSlot {
    engine::Handle<AssetsUpdator> instance;
};

// The entry's text and error, read before its reference is dropped.
struct ListReply {
    std::string text;
    std::string error;
};

ListReply TakeList(Asset& a) {
    ListReply r{a.text, a.error()};
    a.Release();
    return r;
}

} // namespace

AssetsUpdator* AssetsUpdator::Instance() {
    return engine::Runtime::Current().Singleton<UpdatorSlot>().instance.Get();
}

void AssetsUpdator::Start() {
    engine::Runtime::Current().Singleton<UpdatorSlot>().instance = this;
}

void AssetsUpdator::OnDestroy() {
    for (auto& d : _downloads)
        d->Stop();
}

engine::Task<int> AssetsUpdator::CheckUpdate() {
    auto result = std::make_shared<int>(-1);
    auto done = OnComplete.Subscribe(this, [result] {
        if (*result < 0) *result = 1;
    });
    auto failed = OnError.Subscribe(this, [result](const std::string&) {
        if (*result < 0) *result = 0;
    });
    engine::Handle<AssetsUpdator> self(this);
    // A second check while one runs waits for that one's outcome rather than starting over
    // under it.
    if (state != State::Checking && state != State::Downloading) StartUpdate();
    while (*result < 0) {
        co_await engine::Delay(33);
        if (self.IsNullOrDestroyed()) co_return 0;
    }
    co_return *result;
}

bool AssetsUpdator::IsFileName(const std::string& name) {
    // A bundle name is one path component of plain characters: never "..", "/" or absolute.
    return engine::IsValidBundleName(name) && name != "versions.txt" && name != Versions::versionFile;
}

std::string AssetsUpdator::StagingPath() const {
    return Utility::updatePath() + std::string(kStagingFolder) + "/";
}

void AssetsUpdator::StartUpdate() {
    state = State::Wait;
    _downloads.clear();
    _downloadIndex = 0;
    Versions::Load();
    const std::string local = Utility::updatePath() + versionsTxt;
    std::error_code ec;
    if (fs::exists(local, ec)) {
        auto text = ReadSmallFile(local, kMaxListBytes);
        if (!text) {
            onError("cannot read " + local);
            return;
        }
        state = State::Checking;
        LoadVersions(*text);
        return;
    }
    engine::Handle<AssetsUpdator> self(this);
    auto entry = Assets::LoadAsync(Utility::ToUrl(Utility::GetWebUrlFromDataPath(versionsTxt)),
                                   typeid(engine::TextAsset));
    entry->completed.AddListener([self, local](Asset& a) {
        ListReply list = TakeList(a);
        AssetsUpdator* me = self.Get();
        if (!me) return;
        if (!list.error.empty()) {
            me->onError(list.error);
            return;
        }
        if (!ReplaceFile(local, list.text)) {
            me->onError("cannot write " + local);
            return;
        }
        me->LoadVersions(list.text);
    });
    state = State::Checking;
}

void AssetsUpdator::LoadText2Map(const std::string& text, std::map<std::string, std::string>& map) {
    map.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (map.size() >= kMaxListEntries) {
            engine::LogError("a version list with more than " + std::to_string(kMaxListEntries) +
                             " entries; the rest is left out");
            return;
        }
        std::string version = line.substr(colon + 1);
        version = version.substr(0, version.find(':'));
        map[line.substr(0, colon)] = std::move(version);
    }
}

void AssetsUpdator::LoadVersions(const std::string& text) {
    LoadText2Map(text, _versions);
    if (Utility::State().downloadURL.empty()) {
        onError("no download address for bundle updates");
        return;
    }
    const std::string url = Utility::GetDownloadURL(versionsTxt);
    engine::LogInfo("LoadVersions url:" + url);
    engine::Handle<AssetsUpdator> self(this);
    auto entry = Assets::LoadAsync(url, typeid(engine::TextAsset));
    entry->completed.AddListener([self](Asset& a) {
        ListReply list = TakeList(a);
        AssetsUpdator* me = self.Get();
        if (!me) return;
        if (!list.error.empty()) {
            me->onError(list.error);
            return;
        }
        me->TakeServerVersions(list.text);
    });
}

void AssetsUpdator::TakeServerVersions(const std::string& text) {
    LoadText2Map(text, _serverVersions);
    const std::string platform = Utility::GetPlatform();
    bool platformListed = false;
    for (const auto& [name, version] : _serverVersions) {
        if (!IsFileName(name)) {
            engine::LogWarning("assetupdate: \"" + name + "\" is not a bundle file name; skipped");
            continue;
        }
        if (auto it = _versions.find(name); it != _versions.end() && it->second == version) continue;
        auto d = std::make_unique<game::Download>();
        d->url = Utility::GetDownloadURL(name);
        d->path = name;
        d->version = version;
        d->savePath = StagingPath() + name;
        platformListed = platformListed || name == platform;
        engine::LogInfo("assetupdate:" + name);
        _downloads.push_back(std::move(d));
    }
    if (!_downloads.empty() && !platformListed) {
        auto d = std::make_unique<game::Download>();
        d->url = Utility::GetDownloadURL(platform);
        d->path = platform;
        d->savePath = StagingPath() + platform;
        _downloads.push_back(std::move(d));
    }
    engine::LogInfo("LoadVersions totalCount:" + std::to_string(_downloads.size()));
    if (_downloads.empty())
        Complete();
    else
        Download();
}

void AssetsUpdator::Download() {
    _downloadIndex = 0;
    state = State::Downloading;
    _downloads.front()->Start();
}

void AssetsUpdator::Update() {
    if (state != State::Downloading || _downloadIndex >= static_cast<int>(_downloads.size())) return;
    auto& d = *_downloads[static_cast<size_t>(_downloadIndex)];
    d.Update();
    if (!d.error.empty()) {
        onError(d.path + ": " + d.error);
        return;
    }
    if (!d.isDone) {
        onProgress(d.url, d.progress);
        return;
    }
    onProgress(d.url, 1.0f);
    engine::LogInfo("download complete:" + std::to_string(_downloadIndex));
    ++_downloadIndex;
    if (_downloadIndex >= static_cast<int>(_downloads.size()))
        Complete();
    else
        _downloads[static_cast<size_t>(_downloadIndex)]->Start();
}

void AssetsUpdator::onProgress(const std::string& url, float p) {
    const auto n = static_cast<float>(_downloads.size());
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.0f", static_cast<double>(p) * 100);
    message = std::string(percent) + "%:" + url + "(" + std::to_string(_downloadIndex + 1) + "/" +
              std::to_string(_downloads.size()) + ")";
    OnProgress.Invoke(static_cast<float>(_downloadIndex) / n + p / n);
}

void AssetsUpdator::onError(const std::string& e) {
    for (auto& d : _downloads)
        if (!d->isDone) d->Stop();
    state = State::Error;
    message = e;
    engine::LogError("OnError:" + e);
    OnError.Invoke(e);
}

std::string AssetsUpdator::CheckStaged() {
    const std::string platform = Utility::GetPlatform();
    auto refuse = [](const game::Download& d, const std::string& why) {
        std::error_code ec;
        fs::remove(d.savePath, ec);
        Versions::Remove(d.savePath);
        return d.path + ": " + why;
    };
    std::optional<engine::BundleManifest> manifest;
    for (auto& d : _downloads) {
        auto opened = engine::Bundle::Open(d->savePath);
        if (!opened || opened->name() != d->path) return refuse(*d, "not a readable bundle of that name");
        if (d->path != platform) continue;
        auto text = opened->Read(engine::BundleManifest::kObjectName);
        if (text) manifest = engine::BundleManifest::Parse(*text, d->savePath);
        if (!manifest) return refuse(*d, "holds no bundle manifest");
    }
    for (auto& d : _downloads) {
        if (d->path == platform) continue;
        const std::string expected = manifest ? manifest->GetAssetBundleHash(d->path) : std::string();
        if (expected.empty()) continue;
        auto bytes = ReadSmallFile(d->savePath, static_cast<size_t>(game::Download::kMaxFileBytes));
        if (!bytes || engine::ContentHash(*bytes) != expected)
            return refuse(*d, "does not match the hash of the new bundle manifest");
    }
    return {};
}

bool AssetsUpdator::MoveStaged() {
    for (auto& d : _downloads) {
        std::error_code ec;
        fs::rename(d->savePath, Utility::updatePath() + d->path, ec);
        if (ec) {
            engine::LogError("cannot move " + d->savePath + ": " + ec.message());
            return false;
        }
        Versions::Remove(d->savePath);
    }
    return true;
}

void AssetsUpdator::Complete() {
    Versions::Save();
    if (_downloads.empty()) {
        state = State::Completed;
        message = "nothing to update.";
        OnComplete.Invoke();
        return;
    }
    if (std::string why = CheckStaged(); !why.empty()) {
        Versions::Save();
        onError(why);
        return;
    }
    if (!MoveStaged()) {
        Versions::Save();
        onError("cannot move the downloaded bundles into the update folder");
        return;
    }
    Versions::Save();
    for (auto& d : _downloads) {
        if (!d->isDone) break;
        if (auto it = _serverVersions.find(d->path); it != _serverVersions.end())
            _versions[d->path] = it->second;
    }
    std::string list;
    for (const auto& [name, version] : _versions)
        list += name + ":" + version + "\n";
    if (!ReplaceFile(Utility::updatePath() + versionsTxt, list)) {
        onError("cannot write the version list");
        return;
    }
    state = State::Completed;
    message = std::to_string(_downloads.size()) + " files has update.";
    engine::Handle<AssetsUpdator> self(this);
    Assets::Clear();
    Assets::Initialize(
        [self] {
            if (auto* me = self.Get()) me->OnComplete.Invoke();
        },
        [self](const std::string& e) {
            if (auto* me = self.Get()) me->onError(e);
        });
}

void AssetsUpdator::Clear() {
    std::error_code ec;
    fs::remove_all(Utility::updatePath(), ec);
    _downloads.clear();
    _versions.clear();
    _serverVersions.clear();
    _downloadIndex = 0;
    state = State::Wait;
    message = "click Check to start.";
    Versions::Clear();
    fs::remove(Versions::FilePath(), ec);
}

} // namespace game
