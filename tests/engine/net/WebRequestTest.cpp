/*
 * Checks web requests against a fake game server on this machine: bodies, headers, forms,
 * failures, size caps, timeouts and aborts. SendWebRequest only starts a transfer; the runtime's
 * frames move it on, so a test runs frames until isDone before it reads the final result. Data
 * goes into the request's download handler, which the request owns, so tests keep a plain pointer
 * to look inside. Faults are set on the server before the request that should meet them.
 */
#include "engine/net/WebRequest.h"
#include "engine/Runtime.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/RuntimeFixture.h"

#include <chrono>
#include <thread>

using engine::WebRequest;
using engine::WebRequestResult;
using testsupport::Fault;

namespace {

class WebRequestTest : public testsupport::RuntimeTest {
protected:
    // This body runs before the server member is destroyed, so replies a test left held can be let
    // go first.
    ~WebRequestTest() override {
        for (int i = 0; i < 4; ++i)
            server.Release();
    }
    std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(server.port()) + "/" + path;
    }
    // The frame limit turns a transfer that never ends into a failed assertion instead of a hung
    // run.
    bool RunUntilDone(WebRequest& r, int maxFrames = 2000) {
        return rt().RunUntil([&] { return r.isDone(); }, maxFrames);
    }
    testsupport::FakeGameServer server;
};

// Records what the transfer handed over.
class RecordingHandler : public engine::DownloadHandlerBuffer {
public:
    uint64_t length = 0;
    int chunks = 0;
    bool completed = false;
    // Makes ReceiveData answer false, which tells the transfer to end.
    bool stopAfterFirst = false;
    // The chunk is stored even when the answer is to stop. The base class's own answer is dropped,
    // so stopAfterFirst alone decides here.
    bool ReceiveData(std::string_view chunk) override {
        ++chunks;
        DownloadHandlerBuffer::ReceiveData(chunk);
        return !stopAfterFirst;
    }
    void ReceiveContentLengthHeader(uint64_t n) override {
        length = n;
        DownloadHandlerBuffer::ReceiveContentLengthHeader(n);
    }
    void CompleteContent() override { completed = true; }
};

TEST(WebRequestEscape, EscapesAllButUnreservedCharacters) {
    EXPECT_EQ(engine::UrlEscape("aZ09-._~"), "aZ09-._~");
    // A space becomes %20 and not a plus, in forms too, so a real plus has to be written as %2B.
    EXPECT_EQ(engine::UrlEscape("a b&c=d/+%"), "a%20b%26c%3Dd%2F%2B%25");
    // Escaping works on UTF-8 bytes: one character of three bytes gives three escapes, in
    // upper-case hex.
    EXPECT_EQ(engine::UrlEscape("成"), "%E6%88%90");
    // An empty value keeps its equals sign.
    EXPECT_EQ(engine::FormEncode({{"k 1", "v&1"}, {"b", ""}}), "k%201=v%261&b=");
    EXPECT_EQ(engine::FormEncode({}), "");
}

TEST_F(WebRequestTest, GetDeliversTheBodyWithItsLengthAndStatus) {
    auto r = WebRequest::Get(Url("handshake?x=1"));
    auto handler = std::make_unique<RecordingHandler>();
    // Taken before the move below; valid as long as the request keeps the handler.
    auto* h = handler.get();
    r->downloadHandler = std::move(handler);
    ASSERT_TRUE(r->SendWebRequest());
    EXPECT_FALSE(r->isDone()) << "the transfer advances on frames, not inside the call";
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_EQ(r->result(), WebRequestResult::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(h->text(), "pong");
    EXPECT_EQ(h->length, 4u);
    EXPECT_TRUE(h->completed);
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    // The odd spelling shows that header names are matched without regard to case.
    EXPECT_EQ(r->GetResponseHeader("content-TYPE"), "application/json");
    auto got = server.Received("handshake");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].Field("x"), "1");
}

TEST_F(WebRequestTest, PostSendsTheEncodedFormInOrder) {
    auto r = WebRequest::Post(Url("game/book/add"), {{"uid", "7"}, {"str", "万马奔腾"}, {"odd", "a&b=c"}});
    r->downloadHandler = std::make_unique<engine::DownloadHandlerBuffer>();
    r->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_EQ(r->result(), WebRequestResult::Success);
    auto got = server.Received("game/book/add");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // Compared as a list, so a change in the order of the fields fails too.
    EXPECT_EQ(got[0].Names(), (std::vector<std::string>{"uid", "str", "odd"}));
    // The & and = come back as data, which shows they were escaped and did not split the value
    // into further fields.
    EXPECT_EQ(got[0].Field("odd"), "a&b=c");
    EXPECT_EQ(server.Book(), std::set<std::string>{"万马奔腾"});
}

TEST_F(WebRequestTest, FailuresReportTheirKind) {
    struct Case {
        const char* name;
        Fault fault;
        WebRequestResult result;
        long status;
    } cases[] = {
        {"http 500", Fault::Http500, WebRequestResult::ProtocolError, 500},
        {"cut connection", Fault::CutConnection, WebRequestResult::ConnectionError, 200},
    };
    // In the cut case the status had arrived before the connection broke, so the code reads 200 on
    // a failed request. Callers must judge success by result() and not by the status.
    for (const auto& c : cases) {
        server.SetFault("", {c.fault});
        auto r = WebRequest::Get(Url("game/x"));
        r->downloadHandler = std::make_unique<engine::DownloadHandlerBuffer>();
        r->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(*r)) << c.name;
        EXPECT_EQ(r->result(), c.result) << c.name;
        EXPECT_EQ(r->responseCode(), c.status) << c.name;
        EXPECT_FALSE(r->error().empty()) << c.name;
    }
}

TEST_F(WebRequestTest, ABufferStopsTheTransferPastItsCap) {
    // Caps of 4999 and 5000 sit on either side of this size and show that a body exactly at the
    // cap still fits. A stated length can be refused from the header, while a chunked reply has
    // none, so the cap must also hold as data comes in.
    const std::string body(5000, 'x');
    struct Case {
        const char* name;
        Fault fault;
        uint64_t cap;
        bool fits;
    } cases[] = {
        {"length over the cap", Fault::Body, 4999, false},
        {"chunked over the cap", Fault::Chunked, 4999, false},
        {"length at the cap", Fault::Body, 5000, true},
        {"chunked at the cap", Fault::Chunked, 5000, true},
    };
    for (const auto& c : cases) {
        server.SetFault("", testsupport::FaultSpec(c.fault, 0, body));
        auto r = WebRequest::Get(Url("game/x"));
        auto handler = std::make_unique<engine::DownloadHandlerBuffer>(c.cap);
        auto* h = handler.get();
        r->downloadHandler = std::move(handler);
        r->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(*r)) << c.name;
        if (c.fits) {
            EXPECT_EQ(r->result(), WebRequestResult::Success) << c.name;
            EXPECT_EQ(h->text(), body) << c.name;
        } else {
            EXPECT_EQ(r->result(), WebRequestResult::DataProcessingError) << c.name;
            EXPECT_EQ(r->error(), "the reply is larger than 4999 bytes") << c.name;
            // Part of the body may remain after the failure, but never more than the cap.
            EXPECT_LE(h->text().size(), 4999u) << c.name;
        }
    }
}

TEST_F(WebRequestTest, RefusedConnectionsAndOtherProtocolsAreConnectionErrors) {
    // The first address is expected to have no listener; the second must be refused for its
    // scheme, not read from disk. No download handler is set, so reporting the failure must not
    // rely on one.
    for (std::string url : {std::string("http://127.0.0.1:1/"), std::string("file:///etc/passwd")}) {
        auto r = WebRequest::Get(url);
        r->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(*r)) << url;
        EXPECT_EQ(r->result(), WebRequestResult::ConnectionError) << url;
        EXPECT_FALSE(r->error().empty());
    }
}

TEST_F(WebRequestTest, ProgressGrowsAsChunksArrive) {
    server.SetFault("", {Fault::PartialThenHold});
    auto r = WebRequest::Get(Url("game/basic/econfig"));
    auto handler = std::make_unique<RecordingHandler>();
    auto* h = handler.get();
    r->downloadHandler = std::move(handler);
    r->SendWebRequest();
    // Waits for the first data only; waiting for the end would use up the frames, as the rest is
    // held back until Release.
    ASSERT_TRUE(rt().RunUntil([&] { return r->downloadProgress() > 0; }, 2000));
    EXPECT_FALSE(r->isDone());
    EXPECT_GT(h->length, 0u);
    // Progress is bytes received over the length announced, and about half has been sent at this
    // point.
    EXPECT_NEAR(r->downloadProgress(), 0.5, 0.05);
    server.Release();
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_EQ(r->result(), WebRequestResult::Success);
    // The two parts are sent apart, so they cannot arrive as one chunk.
    EXPECT_GE(h->chunks, 2);
    EXPECT_EQ(h->text().size(), h->length);
}

TEST_F(WebRequestTest, AHandlerThatStopsEndsTheTransfer) {
    auto r = WebRequest::Get(Url("game/basic/login"));
    auto handler = std::make_unique<RecordingHandler>();
    handler->stopAfterFirst = true;
    r->downloadHandler = std::move(handler);
    r->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*r));
    // A handler's refusal gives the same result as a buffer over its cap.
    EXPECT_EQ(r->result(), WebRequestResult::DataProcessingError);
}

TEST_F(WebRequestTest, ItsOwnTimeoutEndsASilentTransfer) {
    server.SetFault("", {Fault::Hang});
    auto r = WebRequest::Get(Url("game/x"));
    // Must run out well within the five seconds the loop below allows.
    r->timeout = 1;
    r->SendWebRequest();
    // libcurl's timer runs on real time; give it real frames.
    auto start = std::chrono::steady_clock::now();
    // RunUntilDone would not do here: virtual frames could all pass before the real timer fires.
    // The sleep keeps the loop from spinning, and the steady clock is unaffected by changes to the
    // system time.
    while (!r->isDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        rt().RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, DroppingOrAbortingATransferUnderWayIsSafe) {
    server.SetFault("", {Fault::Hang});
    {
        // The block's end destroys this request in the middle of its transfer; the three frames
        // before that get it under way.
        auto dropped = WebRequest::Get(Url("game/a"));
        dropped->SendWebRequest();
        rt().RunFrames(3);
    }
    auto aborted = WebRequest::Get(Url("game/b"));
    aborted->SendWebRequest();
    rt().RunFrames(3);
    // Takes effect inside the call: the request must be done with no further frame.
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->result(), WebRequestResult::ConnectionError);
    server.ClearFaults();
    // An ordinary request afterwards shows that neither the dropped nor the aborted transfer left
    // the shared machinery stuck.
    auto next = WebRequest::Get(Url("handshake"));
    next->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*next));
    EXPECT_EQ(next->result(), WebRequestResult::Success);
}

} // namespace
