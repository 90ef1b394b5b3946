#include "engine/GameObject.h"
#include "game/core/TimeUtil.h"
#include "game/data/net/Requets.h"
#include "tests/game/data/DataTestSupport.h"

#include <cstdlib>

using namespace game;
using testsupport::Await;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

std::string DeepReply(const char* before, const char* after) {
    return before + std::string(100000, '[') + std::string(100000, ']') + after;
}

class HttpClientTest : public datatest::ServerTest {
protected:
    HttpClient& http() { return HttpClient::Instance(); }
    HttpContextPtr Ping() { return Requets::Ping{}.Send(); }
    // Virtual seconds from now until the call ends.
    double SecondsUntilDone(const HttpContextPtr& ctx, int maxFrames = 3000) {
        double start = TimeUtil::UnixNow();
        EXPECT_TRUE(RunUntilDone(ctx, maxFrames));
        return TimeUtil::UnixNow() - start;
    }
};

TEST_F(HttpClientTest, OneCallInFlightInQueueOrder) {
    server.SetFault("game/player/pass1", FaultSpec(Fault::Slow, 150));
    std::vector<HttpContextPtr> calls;
    for (int lvl = 1; lvl <= 3; ++lvl) {
        Requets::PassLevel pass;
        pass.uid = "7";
        pass.lvl = lvl;
        calls.push_back(pass.Send());
    }
    EXPECT_TRUE(http().IsBusy());
    EXPECT_EQ(server.ReceivedCount(), 0u) << "nothing leaves before the updater's next frame";
    int frames = 0;
    while (!calls.back()->done && frames++ < 3000) {
        rt().RunFrame();
        size_t delivered = 0;
        for (auto& c : calls)
            delivered += c->done;
        EXPECT_LE(server.ReceivedCount(), delivered + 1) << "at most one call in flight";
    }
    auto got = server.Received("game/player/pass1");
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].Field("lvl"), std::to_string(i + 1)) << "first in, first out";
        EXPECT_EQ(calls[i]->code, 0);
    }
    EXPECT_EQ(server.User()["level"], 4);
    rt().RunFrame();
    EXPECT_FALSE(http().IsBusy());
}

TEST_F(HttpClientTest, CommonFieldsPostAlsoCarriesTAndIsWxGame) {
    TimeUtil::SetServerTime(TimeUtil::ClientTime() - 50);
    Requets::BasicLogin login; // strings left none are not sent
    login.userId = "device-1";
    login.platform = "undefined";
    login.distinctID = "";
    auto post = login.Send();
    Requets::GetIdiom get;
    get.uid = "7";
    get.add = "";
    get.del = "";
    auto getCall = get.Send();
    ASSERT_TRUE(RunUntilDone(getCall));
    std::string opTime = std::to_string(TimeUtil::ServerTime());

    auto posted = server.Received("game/basic/login");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Names(), (std::vector<std::string>{"userId", "first", "st", "platform", "abType",
                                                           "distinctID", "opTime", "ver", "t", "isWxGame"}));
    EXPECT_EQ(posted[0].Field("first"), "False");
    EXPECT_EQ(posted[0].Field("st"), "0");
    EXPECT_EQ(posted[0].Field("ver"), "1.9.1");
    EXPECT_EQ(posted[0].Field("isWxGame"), "false");
    EXPECT_EQ(posted[0].Field("t"), posted[0].Field("opTime"));
    EXPECT_NEAR(std::stod(posted[0].Field("opTime")), std::stod(opTime), 1) << "opTime is server time";

    auto got = server.Received("game/book/get");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].Names(), (std::vector<std::string>{"uid", "add", "del", "opTime", "ver"}))
        << "empty texts are sent; GET has no t or isWxGame";
    EXPECT_EQ(post->sentForm.size(), 10u);
}

TEST_F(HttpClientTest, ARecordFieldNamedLikeACommonFieldIsReplacedInPlace) {
    InitMark::Instance().version = "2.0.0";
    Requets::OnlineSync sync;
    sync.uid = "7";
    sync.ver = "stale";
    auto ctx = sync.Send();
    ASSERT_TRUE(RunUntilDone(ctx));
    auto got = server.Received("game/basic/econfig");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Names(), (std::vector<std::string>{"uid", "ver", "opTime", "t", "isWxGame"}));
    EXPECT_EQ(got[0].Field("ver"), "2.0.0");
}

struct FailureCase {
    const char* name;
    FaultSpec fault;
    int code;
    const char* error;
    const char* log; // an error logged, or "" for none
};

class HttpClientFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, EachOutcomeGivesItsCode) {
    const auto& c = GetParam();
    server.SetFault("", c.fault);
    engine::LogCapture log;
    Requets::KeyInfo info;
    info.uid = "7";
    auto ctx = info.Send();
    ASSERT_TRUE(RunUntilDone(ctx)) << c.name;
    EXPECT_EQ(ctx->code, c.code) << c.name;
    EXPECT_EQ(ctx->error, c.error) << c.name;
    if (*c.log) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << c.name;
    } else {
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.name;
    }
    if (c.code == -1) {
        EXPECT_TRUE(ctx->response.empty()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{"pong", FaultSpec(Fault::Pong), 0, "", ""},
        FailureCase{"no errcode", FaultSpec(Fault::Body, 0, R"({"data":{}})"), 0, "", ""},
        FailureCase{"http 500", FaultSpec(Fault::Http500), -1, "网络错误", "Err:HTTP/1.1 500"},
        FailureCase{"cut connection", FaultSpec(Fault::CutConnection), -1, "网络错误", "Err:"},
        FailureCase{"malformed", FaultSpec(Fault::Malformed), -1, "数据解析错误", "下行数据解析错误 "},
        FailureCase{"truncated", FaultSpec(Fault::Truncated), -1, "数据解析错误", "下行数据解析错误 "},
        FailureCase{"not an object", FaultSpec(Fault::Body, 0, "[1,2]"), -1, "数据解析错误",
                    "下行数据解析错误 "},
        FailureCase{"html page", FaultSpec(Fault::Body, 0, "<html>oops</html>"), -1, "数据解析错误",
                    "下行数据解析错误 "},
        FailureCase{"errcode of the wrong type", FaultSpec(Fault::Body, 0, R"({"errcode":"0"})"), -1,
                    "数据解析错误", "下行数据解析错误 "},
        FailureCase{"errcode 39999", FaultSpec(Fault::Body, 0, R"({"errcode":39999,"errmsg":"低"})"), 39999,
                    "低", ""},
        FailureCase{"errcode 40000", FaultSpec(Fault::Body, 0, R"({"errcode":40000,"errmsg":"坏"})"), 40000,
                    "坏", "post请求同步出错, errcode: 40000, errMsg: 坏"},
        FailureCase{"errcode 59999", FaultSpec(Fault::Body, 0, R"({"errcode":59999})"), 59999, "",
                    "post请求同步出错, errcode: 59999, errMsg: "},
        FailureCase{"errcode 60000", FaultSpec(Fault::Body, 0, R"({"errcode":60000,"errmsg":"高"})"), 60000,
                    "高", ""},
        // 4294967296 once wrapped to 0, so a server error counted as a success.
        FailureCase{"errcode past int", FaultSpec(Fault::Body, 0, R"({"errcode":4294967296})"), -1,
                    "数据解析错误", "errcode is not a whole number in range"},
        FailureCase{"errcode fraction", FaultSpec(Fault::Body, 0, R"({"errcode":1e300})"), -1, "数据解析错误",
                    "errcode is not a whole number in range"},
        FailureCase{"deep data", FaultSpec(Fault::Body, 0, DeepReply(R"({"data":)", R"(,"errcode":0})")), -1,
                    "数据解析错误", "nested deeper"},
        FailureCase{"deep errmsg", FaultSpec(Fault::Body, 0, DeepReply(R"({"errcode":1,"errmsg":)", "}")), -1,
                    "数据解析错误", "nested deeper"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(HttpClientTest, ASilentServerFailsTheCallTenSecondsAfterSending) {
    server.SetFault("", FaultSpec(Fault::Hang));
    engine::LogCapture log;
    auto ctx = Ping();
    rt().RunFrame(); // sent
    double waited = SecondsUntilDone(ctx);
    EXPECT_NEAR(waited, 10.0, 0.2);
    EXPECT_EQ(ctx->code, -1);
    EXPECT_EQ(ctx->error, "网络错误");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "访问超时"));
}

TEST_F(HttpClientTest, TheDeadlineMovesToFiveSecondsAfterTheLatestData) {
    // The first half is held until second 3, the rest never comes.
    server.SetFault("", FaultSpec(Fault::PartialThenHold, 0, {}, -1, true));
    auto ctx = Ping();
    rt().RunFrame();
    double sent = ctx->sendTime;
    rt().RunFor(3.0);
    server.Release();
    ASSERT_TRUE(RunUntilDone(ctx));
    EXPECT_NEAR(TimeUtil::UnixNow() - sent, 8.0, 0.3);
    EXPECT_EQ(ctx->code, -1);
}

class HttpClientDripTest : public HttpClientTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HttpClientDripTest, AReplyThatTricklesInEndsAtTheOverallLimit) {
    // Small limits keep the test short; the drip moves the progress deadline every few frames.
    HttpClient::Limits limits;
    limits.firstSeconds = 1;
    limits.progressSeconds = 1;
    limits.totalSeconds = 2;
    http().SetLimits(limits);
    server.SetFault("", FaultSpec(GetParam(), 20, std::string(400, ' ') + "{}", 1));
    engine::LogCapture log;
    auto ctx = Ping();
    auto next = Ping();
    rt().RunFrame();
    double sent = ctx->sendTime;
    ASSERT_TRUE(RunUntilDone(ctx, 1000));
    EXPECT_NEAR(TimeUtil::UnixNow() - sent, 2.0, 0.2);
    EXPECT_EQ(ctx->code, -1);
    EXPECT_EQ(ctx->error, "网络错误");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "访问超时"));
    ASSERT_TRUE(RunUntilDone(next, 1000)) << "the queue goes on";
    EXPECT_EQ(next->code, 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpClientDripTest, ::testing::Values(Fault::Drip, Fault::DripChunked),
                         [](const auto& info) { return info.param == Fault::Drip ? "WithLength" : "Chunked"; });

TEST_F(HttpClientTest, AReplyPastTheSizeCapEndsTheCallWithAnError) {
    EXPECT_EQ(http().limits().maxReplyBytes, HttpClient::MaxReplyBytes);
    HttpClient::Limits limits;
    limits.maxReplyBytes = 1000;
    http().SetLimits(limits);
    const std::string fits = R"({"errcode":0,"data":")" + std::string(1000 - 23, 'x') + R"("})";
    ASSERT_EQ(fits.size(), 1000u);
    for (Fault kind : {Fault::Body, Fault::Chunked}) {
        server.SetFault("", FaultSpec(kind, 0, fits + " "));
        engine::LogCapture log;
        auto ctx = Ping();
        ASSERT_TRUE(RunUntilDone(ctx));
        EXPECT_EQ(ctx->code, -1);
        EXPECT_EQ(ctx->error, "网络错误");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Err:the reply is larger than 1000 bytes"));
        EXPECT_TRUE(ctx->response.empty());

        server.SetFault("", FaultSpec(kind, 0, fits));
        auto atCap = Ping();
        ASSERT_TRUE(RunUntilDone(atCap));
        EXPECT_EQ(atCap->code, 0) << "a reply of the cap itself is read";
    }
}

TEST_F(HttpClientTest, ANetworkErrorHoldsTheQueueForTwoSeconds) {
    server.SetFault("", FaultSpec(Fault::Http500, 0, {}, 1));
    auto failing = Ping();
    auto next = Ping();
    rt().RunUntil([&] { return server.ReceivedCount() == 1; }, 600);
    double failedAt = Now();
    ASSERT_TRUE(RunUntilDone(failing));
    EXPECT_NEAR(Now() - failedAt, 2.0, 0.15) << "delivered after the pause";
    EXPECT_EQ(server.ReceivedCount(), 1u) << "the next call waits too";
    ASSERT_TRUE(RunUntilDone(next));
    EXPECT_EQ(next->code, 0);
}

TEST_F(HttpClientTest, ARetryAfterAFailedAttemptEndsWithTheLaterOutcome) {
    server.SetFault("", FaultSpec(Fault::Http500, 0, {}, 1));
    auto ctx = Requets::Ping{}.Send();
    ctx->retry = 1;
    ASSERT_TRUE(RunUntilDone(ctx));
    EXPECT_EQ(server.ReceivedCount(), 2u);
    EXPECT_EQ(ctx->code, 0) << "a success after a failure is a success";
    EXPECT_EQ(ctx->error, "");
}

TEST_F(HttpClientTest, CallbacksRespectTargetAndErrorFlag) {
    int called = 0, results = 0;
    http().OnResult.AddListener([&](HttpContext&) { ++results; });
    auto* target = engine::GameObject::Create("target");
    auto withTarget = Ping();
    withTarget->SetTarget(target).SetCallback([&](HttpContext&) { ++called; });
    engine::Destroy(target);
    ASSERT_TRUE(RunUntilDone(withTarget));
    EXPECT_EQ(called, 0) << "the target was destroyed";
    EXPECT_EQ(results, 1);

    server.SetFault("", FaultSpec(Fault::Malformed));
    auto quiet = Ping();
    quiet->DontCallbackOnError().SetCallback([&](HttpContext&) { ++called; });
    ASSERT_TRUE(RunUntilDone(quiet));
    EXPECT_EQ(quiet->code, -1);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(results, 1) << "neither callback nor OnResult";
}

TEST_F(HttpClientTest, DestroyEndsQueuedCallsAndRefusesNewOnes) {
    server.SetFault("", FaultSpec(Fault::Hang));
    auto inFlight = Ping();
    rt().RunFrames(2);
    auto queued = Ping();
    http().Destroy();
    EXPECT_TRUE(queued->done);
    EXPECT_EQ(queued->code, -1);
    EXPECT_EQ(Ping(), nullptr);
    ASSERT_TRUE(RunUntilDone(inFlight, 10)) << "its waiter ends too";
    EXPECT_EQ(inFlight->code, -1);
}

TEST_F(HttpClientTest, WaitForResponseYieldsTheContext) {
    auto ctx = Ping();
    auto waited = Await(ctx->WaitForResponseAsync());
    EXPECT_EQ(waited, ctx);
    EXPECT_EQ(waited->code, 0);
}

class OfflineClientTest : public datatest::DataTest {};

TEST_F(OfflineClientTest, WithoutAServerEveryCallFailsAtOnce) {
    auto& http = HttpClient::Instance();
    EXPECT_EQ(http.Url(), "");
    auto ctx = Requets::Ping{}.Send();
    ASSERT_TRUE(rt().RunUntil([&] { return ctx->done; }, 3));
    EXPECT_EQ(ctx->code, -1);
    EXPECT_EQ(ctx->error, "网络错误");
}

TEST_F(OfflineClientTest, TheServerAddressMustBeHttpsOrThisMachine) {
    auto& http = HttpClient::Instance();
    struct Case {
        const char* given;
        const char* kept;
    } cases[] = {{"https://game.example/api", "https://game.example/api/"},
                 {"https://game.example/", "https://game.example/"},
                 {"http://game.example/", ""},
                 {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
                 {"http://[::1]:9/api/", "http://[::1]:9/api/"},
                 {"http://localhost/", "http://localhost/"},
                 {"http://127.0.0.1.example/", ""},
                 {"http://localhost@game.example/", ""},
                 {"http://127.0.0.2/", ""},
                 {"http://localhost:80x/", ""},
                 {"http://[::1/", ""},
                 {"ftp://game.example/", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        http.SetUrl(c.given);
        EXPECT_EQ(http.Url(), c.kept) << c.given;
    }
    ::setenv("IC_SERVER_URL", "https://env.example", 1);
    EXPECT_EQ(HttpClient::UrlFromEnvironment(), "https://env.example");
    rt().ResetSingleton<HttpClient>();
    EXPECT_EQ(HttpClient::Instance().Url(), "https://env.example/");
    ::unsetenv("IC_SERVER_URL");
}

} // namespace
