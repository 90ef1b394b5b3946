#pragma once
// The one game-server client: a first-in first-out queue with one call in flight, driven by the
// frame updater's pre-update hook. It adds the common fields, sends a GET or a form POST,
// watches a deadline that moves while data arrives (within an overall limit per attempt, so a
// reply that trickles in still ends), caps the reply's size and reads the reply envelope.
//
// The base URL is the deployment setting IC_SERVER_URL, accepted as an https:// address, or as
// http:// to this machine only (a server run beside the game, e.g. the developers' fake one).
// Without one the game is offline and every call fails at once as a network failure.

#include "engine/Event.h"
#include "game/data/net/HttpContext.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class HttpClient {
public:
    // The shared client (a runtime singleton), its URL taken from the deployment setting.
    static HttpClient& Instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static constexpr double FirstTimeoutSeconds = 10;
    static constexpr double ProgressTimeoutSeconds = 5;
    static constexpr double TotalTimeoutSeconds = 30;
    static constexpr size_t MaxReplyBytes = 4u << 20;
    static constexpr double ErrorPauseMs = 2000;

    // The bounds of one attempt.
    struct Limits {
        double firstSeconds = FirstTimeoutSeconds;       // from sending to the first data
        double progressSeconds = ProgressTimeoutSeconds; // from the latest data
        double totalSeconds = TotalTimeoutSeconds;       // for the whole attempt, however it trickles
        size_t maxReplyBytes = MaxReplyBytes;            // a longer reply ends the call as an error
    };
    const Limits& limits() const;
    void SetLimits(const Limits& limits);

    engine::Event<HttpContext&> OnResult{"HttpClient.OnResult"};

    const std::string& Url() const;
    // An https:// address ending with "/" (one is added), or empty for offline; anything else
    // but http:// to a loopback host is refused (logged) and leaves the client offline.
    void SetUrl(const std::string& url);
    // http:// to 127.0.0.1, [::1] or localhost, with at most a port.
    static bool IsLoopbackHttp(std::string_view url);

    // None when the client was destroyed; otherwise the queued context.
    HttpContextPtr Send(const std::string& path, engine::FormFields data, HttpMethod method,
                        HttpContext::Callback callback = {}, bool isMode = false);
    HttpContextPtr Send(const std::string& path, std::shared_ptr<const Requets::Base> record,
                        HttpMethod method, HttpContext::Callback callback = {}, bool isMode = false);
    void Send(HttpContextPtr context);

    bool IsBusy() const;
    // Stops the client: queued calls end at once as network failures, the one in flight too.
    void Destroy();
    void Update();

    // The base URL of the deployment setting: IC_SERVER_URL as it is (SetUrl judges it).
    static std::string UrlFromEnvironment();

    struct Core;

private:
    // Only the tests' support code defines it: it points the client at a plain-HTTP server on
    // loopback, which the product never accepts.
    friend struct LoopbackServerAccess;
    void SetUrlUnchecked(std::string url);

    std::shared_ptr<Core> core_;
};

} // namespace game
