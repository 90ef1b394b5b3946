#include "game/app/patch/VersionUpdator.h"

#include "game/app/patch/Bootstrap.h"
#include "game/app/patch/GameBootstrap.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/InitMark.h"
#include "game/ui/dialogs/CommonConfirm.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/WebRequest.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>

namespace fs = std::filesystem;

namespace game {

namespace {

void LoadingState(float progress, const char* text) {
    GameGlobal::Instance().EventManager().OnLoadingState.Invoke(progress, text);
}

// Patch archives come from the server's address: https, or this machine (a developer's server).
bool AllowedUrl(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

// Writes the body to a file as it arrives, up to `max` bytes.
class FileDownload final : public engine::DownloadHandler {
public:
    FileDownload(const fs::path& path, uint64_t max) : out_(path, std::ios::binary | std::ios::trunc), max_(max) {}
    bool ReceiveData(std::string_view chunk) override {
        if (!out_ || chunk.size() > max_ - got_) {
            tooLarge_ = static_cast<bool>(out_);
            return false;
        }
        out_.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        got_ += chunk.size();
        return static_cast<bool>(out_);
    }
    void ReceiveContentLengthHeader(uint64_t length) override {
        expected_ = length;
        if (length > max_) tooLarge_ = true;
    }
    float GetProgress() const override {
        return expected_ ? static_cast<float>(std::min(1.0, static_cast<double>(got_) / static_cast<double>(expected_)))
                         : 0.0f;
    }
    std::string StopReason() const override {
        if (tooLarge_) return "the download is larger than " + std::to_string(max_) + " bytes";
        return out_ ? std::string() : "cannot write the download";
    }
    bool Close() {
        out_.close();
        return !out_.fail() && !tooLarge_;
    }
    uint64_t got() const { return got_; }
    uint64_t expected() const { return expected_; }

private:
    std::ofstream out_;
    uint64_t max_, got_ = 0, expected_ = 0;
    bool tooLarge_ = false;
};

class SmallDownload final : public engine::DownloadHandler {
public:
    explicit SmallDownload(uint64_t max) : max_(max) {}
    bool ReceiveData(std::string_view chunk) override {
        if (chunk.size() > max_ - data.size()) return false;
        data.append(chunk);
        return true;
    }
    float GetProgress() const override { return 0; }
    std::string StopReason() const override { return "the reply is larger than " + std::to_string(max_) + " bytes"; }
    std::string data;

private:
    uint64_t max_;
};

// The archive's bytes for the signature check, mapped rather than read: they stay file pages.
class MappedFile {
public:
    explicit MappedFile(const fs::path& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = p;
                size_ = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }
    bool ok() const { return data_ != nullptr; }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

std::string DeclaredVersion(const fs::path& dir, std::string& error) {
    std::ifstream in(dir / GAME_PATCH_MANIFEST, std::ios::binary);
    std::string text(4097, '\0');
    in.read(text.data(), 4097);
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.empty() || text.size() > 4096) {
        error = "the archive has no readable " GAME_PATCH_MANIFEST;
        return {};
    }
    auto json = nlohmann::json::parse(text, nullptr, false);
    auto it = json.is_object() ? json.find("version") : json.end();
    if (it == json.end() || !it->is_string()) {
        error = "the archive's " GAME_PATCH_MANIFEST " declares no version";
        return {};
    }
    return it->get<std::string>();
}

} // namespace

std::string VersionUpdator::InnerArchiveName(const std::string& abi) {
    return "lib_" + abi + "_" GAME_LIBRARY_FILE ".zip";
}

VersionUpdator& VersionUpdator::Instance() {
    return engine::Runtime::Current().Singleton<VersionUpdator>();
}

std::optional<int> VersionUpdator::VersionCode(std::string_view version) {
    long long value = 0;
    bool any = false;
    for (char c : version) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return std::nullopt;
        any = true;
    }
    if (!any) return std::nullopt;
    return static_cast<int>(value);
}

fs::path VersionUpdator::savePath() {
    return engine::Runtime::Current().dataDir() / "Version";
}
fs::path VersionUpdator::stagingPath() {
    return engine::Runtime::Current().dataDir() / "Version.staging";
}
fs::path VersionUpdator::downloadPath() {
    return engine::Runtime::Current().dataDir() / "Version.download";
}
fs::path VersionUpdator::codeCachePath() {
    return engine::Runtime::Current().cacheDir() / "code-data";
}

engine::Task<int> VersionUpdator::CheckUpdate(std::string versionUrlRoot, std::string version) {
    zipPath = versionUrlRoot + kZipPattern;
    updateVersion = version;
    auto current = VersionCode(InitMark::Instance().version);
    auto offered = VersionCode(version);
    updateCode = offered.value_or(0);
    engine::LogWarning("checkUpdate:" + std::to_string(updateCode) + "," + std::to_string(current.value_or(0)) + "," +
                       Bootstrap::get_arch_abi());
    if (!current || !offered) {
        engine::LogWarning("version skip: the patch version \"" + engine::LogExcerpt(version) +
                           "\" is not a version number");
        co_return -1;
    }
    if (*current >= updateCode) {
        engine::LogWarning("version skip");
        co_return -1;
    }
    engine::LogWarning("startUpdate");
    auto run = StartUpdate();
    co_return co_await run;
}

engine::Task<int> VersionUpdator::StartUpdate() {
    for (;;) {
        isDone = false;
        auto prepare = PreparePatch();
        int state = co_await prepare;
        CommonConfirmParam ask;
        ask.tip = state == 1 ? "更新成功，需要重启游戏才能体验最新游戏内容哦!" : "更新失败，请检查网络环境，稍后再试哦!";
        ask.textSize = 30;
        ask.textAnchor = engine::TextAnchor::MiddleLeft;
        auto dialog = CommonConfirm::ShowConfirmAsync(std::move(ask));
        CommonConfirmState answer = co_await dialog;
        if (answer == CommonConfirmState::confirm && state == 1) {
            Restart();
            co_return 1;
        }
        if (answer == CommonConfirmState::confirm) continue; // a fresh preparation
        isDone = true;
        co_return state;
    }
}

void VersionUpdator::Restart() {
    Bootstrap::restartApp();
}

void VersionUpdator::Clean() {
    std::error_code ec;
    if (fs::exists(stagingPath(), ec)) DeleteDirectory(stagingPath());
    fs::remove(downloadPath(), ec);
    fs::remove(downloadPath().string() + ".sig", ec);
}

engine::Task<bool> VersionUpdator::Download(std::string url, fs::path file, uint64_t maxBytes, bool showProgress,
                                            std::string* into) {
    auto request = engine::WebRequest::Get(url);
    FileDownload* toFile = nullptr;
    SmallDownload* toText = nullptr;
    if (into) {
        auto h = std::make_unique<SmallDownload>(maxBytes);
        toText = h.get();
        request->downloadHandler = std::move(h);
    } else {
        auto h = std::make_unique<FileDownload>(file, maxBytes);
        toFile = h.get();
        request->downloadHandler = std::move(h);
    }
    request->SendWebRequest();
    auto& rt = engine::Runtime::Current();
    double lastChange = rt.realtimeSinceStartup();
    uint64_t lastBytes = 0;
    while (!request->isDone()) {
        if (showProgress) {
            float p = request->downloadProgress();
            engine::LogInfo("下载 progress:" + std::to_string(p));
            LoadingState(0.2f + 0.7f * p, "版本更新中...");
        }
        co_await engine::Delay(kPollMs);
        if (request->downloadedBytes() != lastBytes) {
            lastBytes = request->downloadedBytes();
            lastChange = rt.realtimeSinceStartup();
        } else if ((rt.realtimeSinceStartup() - lastChange) * 1000 > limits.stallMs) {
            request->Abort();
        }
    }
    bool ok = request->result() == engine::WebRequestResult::Success;
    std::string error = request->error();
    if (ok && toFile) {
        ok = toFile->Close();
        if (ok && toFile->expected() && toFile->got() != toFile->expected()) {
            ok = false;
            error = "the download stopped short";
        }
        if (!ok && error.empty()) error = toFile->StopReason();
    }
    if (ok && toText) *into = std::move(toText->data);
    if (!ok) {
        if (error.empty()) error = "HTTP " + std::to_string(request->responseCode());
        engine::LogError("下载 Err:" + url + ": " + error);
    }
    if (showProgress && ok) LoadingState(0.9f, "版本更新中...");
    co_return ok;
}

engine::Task<int> VersionUpdator::PreparePatch() {
    std::string url = zipPath;
    if (auto at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, updateVersion);
    LoadingState(-1, "开始更新");
    Clean();
    if (!AllowedUrl(url)) {
        engine::LogError("下载 Err:" + engine::LogExcerpt(url) + " is not an https:// address");
        LoadingState(-1, "更新下载失败");
        co_return 0;
    }
    std::error_code ec;
    fs::create_directories(downloadPath().parent_path(), ec);
    auto archive = Download(url, downloadPath(), limits.maxDownload, true, nullptr);
    bool got = co_await archive;
    std::string signature;
    if (got) {
        auto sig = Download(url + ".sig", {}, limits.maxSignature, false, &signature);
        got = co_await sig;
    }
    if (!got) {
        LoadingState(-1, "更新下载失败");
        Clean();
        co_return 0;
    }
    int result = Switch(downloadPath(), signature);
    Clean();
    co_return result;
}

int VersionUpdator::Switch(const fs::path& archive, const std::string& signature) {
    std::error_code ec;
    {
        MappedFile bytes(archive);
        if (!bytes.ok() || !Bootstrap::VerifyPatch(bytes.bytes(), signature)) {
            engine::LogError("下载 Err: the patch archive's signature does not verify; the patch is refused");
            LoadingState(-1, "更新下载失败");
            return 0;
        }
    }
    LoadingState(-1, "解压资源");
    const fs::path staging = stagingPath();
    auto unzip = [&](const fs::path& zip) {
        UnzipResult r = ZipHelper::UnZip(zip.string(), staging.string(), "", true, limits.unzip);
        if (!r.ok) engine::LogError("the patch archive is refused: " + r.error);
        return r.ok;
    };
    if (!unzip(archive)) {
        LoadingState(-1, "资源解压错误");
        return 0;
    }
    const fs::path inner = staging / InnerArchiveName(Bootstrap::get_arch_abi());
    if (!fs::is_regular_file(inner, ec)) {
        engine::LogError("file not found:" + inner.string());
        LoadingState(-1, "资源解压错误");
        return 0;
    }
    if (!unzip(inner)) {
        LoadingState(-1, "资源解压错误");
        return 0;
    }
    fs::remove(inner, ec);
    // Read once everything is unpacked: what the loader will read at the next start.
    std::string error, declared = DeclaredVersion(staging, error);
    auto declaredCode = VersionCode(declared);
    auto current = VersionCode(InitMark::Instance().version);
    if (declared.empty() || declared != updateVersion || !declaredCode || !current || *declaredCode <= *current) {
        if (error.empty())
            error = "the archive declares version \"" + engine::LogExcerpt(declared) + "\", the server offered " +
                    updateVersion + " and " + InitMark::Instance().version + " runs";
        engine::LogError("the patch archive is refused: " + error);
        LoadingState(-1, "资源解压错误");
        return 0;
    }

    // The staged folder takes the patch folder's place; the earlier one comes back if the loader
    // refuses the switch.
    const fs::path target = savePath(), old = target.string() + ".old";
    if (fs::exists(old, ec)) DeleteDirectory(old);
    const bool hadOld = fs::exists(target, ec);
    if (hadOld) fs::rename(target, old, ec);
    if (!ec) fs::rename(staging, target, ec);
    std::string refused = ec ? "cannot move the staged patch: " + ec.message() : Bootstrap::use_data_dir(target.string(), "");
    if (!refused.empty()) {
        std::error_code undo;
        if (fs::exists(target, undo) && (!hadOld || fs::exists(old, undo))) {
            fs::rename(target, staging, undo);
        }
        if (hadOld) fs::rename(old, target, undo);
        LoadingState(-1, "boot失败");
        engine::LogError("use failed. path:" + inner.string() + ", error:" + refused);
        return 0;
    }
    if (hadOld) DeleteDirectory(old);
    // The cache holds only what is derived from the code; the next start makes it afresh.
    if (fs::exists(codeCachePath(), ec)) DeleteDirectory(codeCachePath());
    else engine::LogWarning("no code-data cache at " + codeCachePath().string() + " to delete");
    LoadingState(-1, "更新完成");
    engine::LogWarning("The patch is ready.");
    return 1;
}

bool VersionUpdator::DeleteDirectory(const fs::path& target_dir) {
    std::error_code ec;
    fs::remove_all(target_dir, ec);
    if (ec) engine::LogError("cannot delete " + target_dir.string() + ": " + ec.message());
    return !ec;
}

} // namespace game
