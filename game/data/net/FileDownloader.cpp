/*
 * Downloads files and pictures through a queue that the update hook drains, starting at most one
 * transfer per update. A transfer waits while the same address is in flight, then tries the live
 * textures, the disk cache and finally the network, with retries. The outcome is written into the
 * shared context before its callback runs. The queue, the addresses in flight and the known
 * textures live in one per-runtime state.
 */
#include "game/data/net/FileDownloader.h"

#include "game/core/MD5.h"
#include "game/core/TimeUtil.h"
#include "game/data/net/HttpClient.h"
#include "game/core/Updater.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/ImageCodec.h"
#include "engine/net/WebRequest.h"

#include <fstream>
#include <sstream>

namespace game {

namespace fs = std::filesystem;

namespace {

bool IsWebAddress(const std::string& url) {
    // Searching backwards from position 0 tests only the prefix; the match is case-sensitive.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    // An oversized or unreadable file counts as no cached copy, which sends the caller to the
    // network.
    if (ec || size > FileDownloader::kMaxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

// The texture the bytes decode to, or none.
engine::TexturePtr Decode(const std::string& bytes, const std::string& url) {
    return engine::DecodeImage(bytes, url);
}

} // namespace

FileDownloader::State& FileDownloader::state() {
    return engine::Runtime::Current().Singleton<State>();
}

std::optional<fs::path> FileDownloader::CacheFolder(const std::string& cachePath) {
    fs::path name(cachePath);
    // Joining a rooted name would replace the cache directory instead of extending it, and an
    // empty name would make ClearCache remove the whole cache. A nested name such as "icons/small"
    // is accepted.
    if (cachePath.empty() || name.is_absolute() || name.has_root_path()) return std::nullopt;
    for (const auto& part : name)
        if (part == ".." || part == ".") return std::nullopt;
    return engine::Runtime::Current().cacheDir() / name;
}

std::optional<fs::path> FileDownloader::GetCacheFilename(const std::string& url,
                                                         const std::string& cachePath) {
    auto folder = CacheFolder(cachePath);
    if (!folder) return std::nullopt;
    // Hashing gives a fixed-length file name without the slashes and query signs of the address.
    return *folder / MD5::CalcMD5(url);
}

// Removes the disk copy only; a texture still in use elsewhere keeps being served from memory.
void FileDownloader::DeleteCache(const std::string& url, const std::string& cachePath) {
    auto file = GetCacheFilename(url, cachePath);
    std::error_code ec;
    if (file) fs::remove(*file, ec);
}

bool FileDownloader::ClearCache(const std::string& cachePath) {
    auto folder = CacheFolder(cachePath);
    if (!folder) {
        engine::LogError("a cache folder must be a plain name inside the cache; not cleared");
        return false;
    }
    std::error_code ec;
    // A folder that does not exist is no error, so clearing it succeeds.
    fs::remove_all(*folder, ec);
    return !ec;
}

// The callback can run before this returns, for a refused address or a texture still alive, so
// callers must not count on having the returned context by then. Otherwise it runs from a later
// update.
FileDownloadContextPtr FileDownloader::Download(const std::string& url, FileDownloadType type,
                                                FileDownloadCallback callback,
                                                std::optional<std::string> cachePath, int retry) {
    auto& s = state();
    // The flag lives in the state, so the update hook is added once however many downloads are
    // asked for.
    if (!s.hooked) {
        s.hooked = true;
        Updater::Instance().OnPreUpdate.Add(Action([] { OnUpdate(); }), 0);
    }
    auto ctx = std::make_shared<FileDownloadContext>();
    ctx->url = url;
    ctx->type = type;
    ctx->retry = retry;
    ctx->callback = std::move(callback);
    if (cachePath && !CacheFolder(*cachePath)) {
        engine::LogWarning("the cache folder name is not a plain relative name; the download is not cached");
        cachePath.reset();
    }
    ctx->cachePath = std::move(cachePath);
    if (!IsWebAddress(url)) {
        ctx->error = "not a web address";
        Deliver(*ctx);
        return ctx;
    }
    // The map does not keep textures alive; an entry whose texture has been released falls through
    // to the queue.
    if (type == FileDownloadType::Texture)
        if (auto it = s.textures.find(url); it != s.textures.end())
            if (auto texture = it->second.lock()) {
                ctx->texture = std::move(texture);
                Deliver(*ctx);
                return ctx;
            }
    s.sendQueue.push_back(ctx);
    return ctx;
}

// An exception stops here. Escaping into Transfer, it would count as a failed download and run the
// callback a second time.
void FileDownloader::Deliver(FileDownloadContext& ctx) {
    if (!ctx.callback) return;
    try {
        ctx.callback(ctx);
    } catch (const std::exception& e) {
        engine::LogError(std::string("a download's callback failed: ") + e.what());
    }
}

void FileDownloader::OnUpdate() {
    auto& s = state();
    if (s.downloading.size() < kMaxInFlight && !s.sendQueue.empty()) {
        auto ctx = s.sendQueue.front();
        s.sendQueue.pop_front();
        // The coroutine holds the context itself, so it lives on even if the caller dropped the
        // returned pointer.
        Transfer(std::move(ctx)).Forget();
    }
}

engine::Task<void> FileDownloader::Transfer(FileDownloadContextPtr ctx) {
    // The second request for an address waits for the first, and can then find its texture or
    // cache file instead of fetching again. Nothing suspends between leaving this loop and the
    // insert, so two waiters cannot both claim the address.
    while (state().downloading.count(ctx->url)) {
        engine::LogInfo("等待相同资源的下载");
        co_await engine::Delay(100);
    }
    state().downloading.insert(ctx->url);
    engine::LogInfo("下载: " + ctx->url);
    bool failed = false;
    try {
        co_await Fetch(ctx);
    } catch (const std::exception& e) {
        engine::LogError("下载: " + ctx->url + " failed: " + e.what());
        failed = true;
    }
    if (failed) {
        ctx->error = "unkown";
        Deliver(*ctx);
    }
    // Reached after success and after a caught failure alike; an address left in the set would
    // keep its slot and make later requests for it wait forever.
    state().downloading.erase(ctx->url);
}

engine::Task<void> FileDownloader::Fetch(FileDownloadContextPtr ctx) {
    auto& textures = state().textures;
    // Checked again because the texture may have arrived while this request was queued or waiting.
    if (ctx->type == FileDownloadType::Texture)
        if (auto it = textures.find(ctx->url); it != textures.end())
            if (auto texture = it->second.lock()) {
                ctx->texture = std::move(texture);
                Deliver(*ctx);
                co_return;
            }

    std::optional<fs::path> cacheFile;
    if (ctx->cachePath) cacheFile = GetCacheFilename(ctx->url, *ctx->cachePath);
    if (cacheFile && fs::exists(*cacheFile)) {
        if (auto bytes = ReadFile(*cacheFile)) {
            if (ctx->type == FileDownloadType::Binary) {
                ctx->bytes = std::move(*bytes);
                Deliver(*ctx);
                co_return;
            }
            // A cached picture that does not decode falls through to the network, and a good reply
            // overwrites the file.
            if (auto texture = Decode(*bytes, ctx->url)) {
                state().textures[ctx->url] = texture;
                ctx->texture = std::move(texture);
                Deliver(*ctx);
                co_return;
            }
        }
        engine::LogError("the cached copy of " + ctx->url + " cannot be used; fetching it again");
    }

    // The count is of extra attempts: 0 tries once, 2 tries up to three times.
    while (ctx->retry >= 0) {
        auto request = engine::WebRequest::Get(ctx->url);
        auto handler = std::make_unique<engine::DownloadHandlerBuffer>(kMaxBytes);
        // The request takes ownership of the handler; this pointer is valid only while the request
        // lives, which is to the end of this attempt.
        auto* body = handler.get();
        request->downloadHandler = std::move(handler);
        request->SendWebRequest();
        // The game server's limits: a stalled server must not hold a download slot for good.
        const HttpClient::Limits limits = HttpClient::Instance().limits();
        const double started = TimeUtil::UnixNow();
        // The deadline slides. The first bytes must come within firstSeconds, then each growth
        // allows progressSeconds more, while totalSeconds caps the attempt. With limits of 10, 5
        // and 60, bytes arriving at second 4 move the deadline to 9.
        double deadline = started + limits.firstSeconds;
        uint64_t lastBytes = 0;
        bool timedOut = false;
        // Polled in place: a capturing lambda's std::function temporary inside a co_await is
        // released twice by this compiler.
        while (!request->isDone()) {
            const double now = TimeUtil::UnixNow();
            if (now >= deadline || now >= started + limits.totalSeconds) {
                timedOut = true;
                break;
            }
            if (uint64_t got = request->downloadedBytes(); got > lastBytes) {
                lastBytes = got;
                deadline = now + limits.progressSeconds;
            }
            co_await engine::Delay(16);
        }
        if (timedOut) request->Abort();
        if (timedOut || request->result() != engine::WebRequestResult::Success) {
            ctx->error = timedOut                  ? std::string("timed out")
                         : request->error().empty() ? std::string("download failed")
                                                    : request->error();
            engine::LogError("下载: " + ctx->url + " Err:" + *ctx->error);
            --ctx->retry;
            continue;
        }
        // Clears the message of an earlier failed attempt, so a retry that works is not delivered
        // with an error.
        ctx->error.reset();
        if (ctx->type == FileDownloadType::Binary) {
            ctx->bytes = body->text();
        } else {
            ctx->texture = Decode(body->text(), ctx->url);
            if (!ctx->texture) {
                ctx->error = "the picture cannot be decoded";
                // Leaves without a retry and before the cache write, so bytes that do not decode
                // are not stored.
                break;
            }
            state().textures[ctx->url] = ctx->texture;
        }
        if (cacheFile) {
            // A cache that cannot be written costs only the next start's download.
            std::error_code ec;
            fs::create_directories(cacheFile->parent_path(), ec);
            engine::LogInfo("save to cache: " + cacheFile->string());
            std::ofstream out(*cacheFile, std::ios::binary | std::ios::trunc);
            out << body->text();
            // Closing flushes, so a late write error shows in the test below; the partial file is
            // then removed, or a later start would read it as the cached copy.
            out.close();
            if (!out) {
                engine::LogError("cannot write the cache file " + cacheFile->string());
                fs::remove(*cacheFile, ec);
            }
        }
        break;
    }
    // The single delivery for a finished fetch, a picture that does not decode and used-up
    // retries; the context's error tells them apart.
    Deliver(*ctx);
}

} // namespace game
