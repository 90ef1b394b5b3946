#include "game/data/net/FileDownloader.h"
#include "game/data/net/HttpClient.h"
#include "game/core/MD5.h"
#include "game/data/net/RemoteImageUI.h"
#include "tests/game/data/DataTestSupport.h"

#include "engine/GameObject.h"
#include "engine/assets/ImageCodec.h"
#include "engine/ui/RawImage.h"

#include <fstream>

using namespace game;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

std::string Png(int w, int h) {
    engine::Texture t(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200));
    return *engine::EncodePng(t);
}

class FileDownloaderTest : public datatest::ServerTest {
protected:
    std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(server.port()) + "/" + path;
    }
    // Queues a request and records its end.
    FileDownloadContextPtr Get(const std::string& path, FileDownloadType type = FileDownloadType::Texture,
                               std::optional<std::string> cache = std::nullopt, int retry = 0) {
        return FileDownloader::Download(
            Url(path), type, [this](FileDownloadContext& c) { ended.push_back(&c); }, std::move(cache),
            retry);
    }
    bool RunUntilEnded(size_t count, int maxFrames = 3000) {
        return rt().RunUntil([&] { return ended.size() >= count; }, maxFrames);
    }
    std::vector<FileDownloadContext*> ended;
};

TEST_F(FileDownloaderTest, PicturesAreSharedFromMemoryAndFromTheDiskCache) {
    server.SetFile("a.png", Png(4, 3));
    auto first = Get("a.png", FileDownloadType::Texture, "notify");
    ASSERT_TRUE(RunUntilEnded(1));
    ASSERT_TRUE(first->texture);
    EXPECT_FALSE(first->error);
    EXPECT_EQ(first->texture->width(), 4);
    auto file = FileDownloader::GetCacheFilename(Url("a.png"), "notify");
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::exists(*file));
    EXPECT_EQ(file->filename().string(), MD5::CalcMD5(Url("a.png")));

    engine::TexturePtr shown = first->texture;
    auto again = Get("a.png");
    EXPECT_EQ(ended.size(), 2u) << "a picture still in use is delivered before Download returns";
    EXPECT_EQ(again->texture, shown);

    // Released by every screen: read back from the disk cache, with no request.
    shown.reset();
    first->texture.reset();
    again->texture.reset();
    size_t asked = server.ReceivedCount();
    auto fromDisk = Get("a.png", FileDownloadType::Texture, "notify");
    ASSERT_TRUE(RunUntilEnded(3));
    ASSERT_TRUE(fromDisk->texture);
    EXPECT_EQ(server.ReceivedCount(), asked);

    EXPECT_TRUE(FileDownloader::ClearCache("notify"));
    EXPECT_FALSE(std::filesystem::exists(*file));
}

TEST_F(FileDownloaderTest, CacheNamesStayInsideTheCacheFolder) {
    for (const char* bad : {"", "/tmp", "..", "notify/../..", "./x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(FileDownloader::CacheFolder(bad));
        EXPECT_FALSE(FileDownloader::ClearCache(bad));
    }
    EXPECT_TRUE(std::filesystem::exists(dir())) << "nothing outside was removed";
    auto ok = FileDownloader::CacheFolder("rank/avatars");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, rt().cacheDir() / "rank" / "avatars");

    server.SetFile("b.bin", "bytes");
    auto ctx = Get("b.bin", FileDownloadType::Binary, "../outside");
    ASSERT_TRUE(RunUntilEnded(1));
    EXPECT_EQ(ctx->bytes, "bytes");
    EXPECT_FALSE(ctx->cachePath) << "a bad cache name downloads without caching";
    EXPECT_FALSE(std::filesystem::exists(dir() / "outside"));
}

TEST_F(FileDownloaderTest, FailuresEndWithAnErrorAndNothingCached) {
    server.SetFile("cut.png", Png(64, 64));
    server.SetFile("half.png", Png(64, 64));
    server.SetFile("text.png", "not a picture");
    server.SetFile("big.bin", std::string(FileDownloader::kMaxBytes + 1, 'x'));
    server.SetFault("cut.png", FaultSpec(Fault::CutConnection));
    server.SetFault("half.png", FaultSpec(Fault::Truncated));
    server.SetFault("gone.png", FaultSpec(Fault::Http500));
    struct Case {
        const char* path;
        FileDownloadType type;
        int retry;
        size_t attempts;
    } cases[] = {
        {"cut.png", FileDownloadType::Texture, 0, 1},  {"half.png", FileDownloadType::Texture, 0, 1},
        {"text.png", FileDownloadType::Texture, 0, 1}, {"big.bin", FileDownloadType::Binary, 0, 1},
        {"gone.png", FileDownloadType::Texture, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ended.clear();
        auto ctx = Get(c.path, c.type, "notify", c.retry);
        ASSERT_TRUE(RunUntilEnded(1));
        EXPECT_TRUE(ctx->error);
        EXPECT_FALSE(ctx->texture);
        EXPECT_TRUE(ctx->bytes.empty());
        EXPECT_EQ(server.Received(c.path).size(), c.attempts);
        EXPECT_FALSE(std::filesystem::exists(*FileDownloader::GetCacheFilename(Url(c.path), "notify")));
    }

    ended.clear();
    size_t asked = server.ReceivedCount();
    auto ftp = FileDownloader::Download("ftp://127.0.0.1/a.png", FileDownloadType::Texture,
                                        [this](FileDownloadContext& c) { ended.push_back(&c); });
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ftp->error);
    rt().RunFrames(10);
    EXPECT_EQ(server.ReceivedCount(), asked) << "an ftp:// address is not fetched";
}

TEST_F(FileDownloaderTest, FiveAtMostInFlightAndTheSameUrlWaitedFor) {
    for (int i = 0; i < 6; ++i)
        server.SetFile("p" + std::to_string(i) + ".png", Png(2, 2));
    server.SetFault("", FaultSpec(Fault::Hang));
    for (int i = 0; i < 6; ++i)
        Get("p" + std::to_string(i) + ".png");
    std::vector<size_t> running;
    for (int f = 0; f < 7; ++f) {
        rt().RunFrame();
        running.push_back(FileDownloader::state().downloading.size());
    }
    EXPECT_EQ(running, (std::vector<size_t>{1, 2, 3, 4, 5, 5, 5})) << "one start a frame, five at most";
    ASSERT_TRUE(rt().RunUntil([&] { return server.ReceivedCount() == 5; }, 600));
    server.Release();
    ASSERT_TRUE(RunUntilEnded(1));
    ASSERT_TRUE(rt().RunUntil([&] { return server.ReceivedCount() == 6; }, 600)) << "the sixth starts then";
    for (int i = 0; i < 5; ++i)
        server.Release();
    ASSERT_TRUE(RunUntilEnded(6));
    server.ClearFaults();

    // Two requests for one picture queued together: the second waits and takes the first's picture.
    ended.clear();
    server.SetFile("same.png", Png(3, 3));
    engine::LogCapture log;
    auto a = Get("same.png");
    auto b = Get("same.png");
    ASSERT_TRUE(RunUntilEnded(2));
    EXPECT_EQ(server.Received("same.png").size(), 1u);
    EXPECT_TRUE(log.Contains("等待相同资源的下载"));
    EXPECT_EQ(a->texture, b->texture);
}

TEST_F(FileDownloaderTest, StalledServersTimeOutAndFreeTheirSlots) {
    HttpClient::Limits limits;
    limits.firstSeconds = 1;
    limits.progressSeconds = 1;
    limits.totalSeconds = 3;
    HttpClient::Instance().SetLimits(limits);
    for (int i = 0; i < 6; ++i)
        server.SetFile("p" + std::to_string(i) + ".png", Png(2, 2));
    // Five addresses that never answer take every slot; a sixth answers at once.
    for (int i = 0; i < 5; ++i)
        server.SetFault("p" + std::to_string(i) + ".png", FaultSpec(Fault::Hang));
    // One that keeps trickling still ends at the overall limit.
    server.SetFile("drip.bin", std::string(4096, 'x'));
    server.SetFault("drip.bin", FaultSpec(Fault::Drip, 200));
    std::vector<FileDownloadContextPtr> stalled;
    for (int i = 0; i < 5; ++i)
        stalled.push_back(Get("p" + std::to_string(i) + ".png"));
    auto healthy = Get("p5.png");
    auto drip = Get("drip.bin", FileDownloadType::Binary);
    ASSERT_TRUE(RunUntilEnded(7, 60 * 20));
    for (auto* c : ended) {
        SCOPED_TRACE(c->url);
        if (c == healthy.get()) {
            EXPECT_FALSE(c->error);
            EXPECT_TRUE(c->texture);
        } else {
            EXPECT_EQ(c->error.value_or(""), "timed out");
        }
    }
    EXPECT_EQ(drip->error.value_or(""), "timed out");
    EXPECT_TRUE(FileDownloader::state().downloading.empty());
    for (int i = 0; i < 5; ++i)
        server.Release();
}

TEST_F(FileDownloaderTest, TheWidgetShowsOnlyItsCurrentAddress) {
    auto* go = engine::GameObject::Create("Avatar");
    auto* image = go->AddComponent<engine::RawImage>();
    auto* widget = go->AddComponent<RemoteImageUI>();
    widget->defaultIcon = std::make_shared<engine::Texture>(1, 1);
    rt().RunFrame();
    EXPECT_EQ(image->texture, widget->defaultIcon) << "the widget finds the raw image beside it";

    for (const char* address : {"", "   ", "ftp://127.0.0.1/a.png", "avatar.png"}) {
        widget->SetUrl(address);
        EXPECT_EQ(image->texture, widget->defaultIcon);
    }
    rt().RunFrames(5);
    EXPECT_EQ(server.ReceivedCount(), 0u);

    server.SetFile("old.png", Png(5, 5));
    server.SetFile("new.png", Png(7, 7));
    server.SetFault("old.png", FaultSpec(Fault::Slow, 150));
    widget->SetUrl(Url("old.png"));
    widget->SetUrl(Url("new.png"));
    ASSERT_TRUE(rt().RunUntil(
        [&] { return server.Received("old.png").size() == 1 && FileDownloader::state().downloading.empty(); },
        3000));
    ASSERT_TRUE(image->texture);
    EXPECT_EQ(image->texture->width(), 7) << "the old address's late answer is dropped";
}

} // namespace
