#include "game/data/net/HttpClient.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/HandlerFailure.h"
#include "game/core/TimeUtil.h"
#include "game/core/Updater.h"
#include "game/data/net/DownloadHandlerBytes.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"

#include <cstdlib>

namespace game {

namespace {

constexpr const char* NetworkError = "网络错误";
constexpr const char* ParseError = "数据解析错误";

void SetField(engine::FormFields& form, const std::string& name, const std::string& value) {
    for (auto& [n, v] : form)
        if (n == name) {
            v = value;
            return;
        }
    form.emplace_back(name, value);
}

std::string QueryString(const engine::FormFields& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += name + "=" + engine::UrlEscape(value);
    }
    return out;
}

void Fail(HttpContext& ctx, const char* error) {
    ctx.code = -1;
    ctx.error = error;
}

} // namespace

engine::Task<std::shared_ptr<HttpContext>> HttpContext::WaitForResponseAsync() {
    auto self = shared_from_this();
    // Polled here rather than through WaitUntil: this compiler releases a capturing lambda's
    // std::function temporary twice inside a co_await, and that lambda holds the context.
    while (!self->done)
        co_await engine::Delay(33);
    co_return self;
}

struct HttpClient::Core : std::enable_shared_from_this<Core> {
    HttpClient* owner = nullptr;
    std::deque<HttpContextPtr> sendQueue;
    bool busy = false;
    bool destroyed = false;
    bool offlineLogged = false;
    std::string url;
    Limits limits;
    Action updater;

    void Update() {
        if (busy || destroyed || sendQueue.empty()) return;
        busy = true;
        SendRoutine(shared_from_this()).Forget();
    }

    static engine::Task<void> SendRoutine(std::shared_ptr<Core> self);
    static engine::Task<void> Attempt(std::shared_ptr<Core> self, HttpContextPtr ctx);
    static void ReadReply(HttpContext& ctx, const std::string& text);
    void Deliver(HttpContext& ctx);
};

void HttpClient::Core::ReadReply(HttpContext& ctx, const std::string& text) {
    ctx.responseTxt = text;
    try {
        Json reply = text == "pong" ? Json::object() : engine::ParseJsonText<Json>(text);
        if (!reply.is_object()) throw std::runtime_error(std::string("the reply is ") + reply.type_name());
        if (auto code = reply.find("errcode"); code != reply.end()) {
            auto value = engine::JsonNumber<int>(*code);
            if (!value) throw std::runtime_error("errcode is not a whole number in range: " + Dump(*code));
            ctx.code = *value;
            if (auto msg = reply.find("errmsg"); msg != reply.end())
                ctx.error = msg->is_string() ? msg->get<std::string>() : Dump(*msg);
        }
        ctx.response = std::move(reply);
        if (ctx.code >= 40000 && ctx.code <= 59999)
            engine::LogError("post请求同步出错, errcode: " + std::to_string(ctx.code) +
                             ", errMsg: " + ctx.error);
        ctx.retry = 0;
    } catch (const std::exception& e) {
        ctx.response = Json::object();
        Fail(ctx, ParseError);
        engine::LogError(std::string("下行数据解析错误 ") + e.what());
    }
}

engine::Task<void> HttpClient::Core::Attempt(std::shared_ptr<Core> self, HttpContextPtr ctx) {
    // Each attempt starts clean, so a success after a failed attempt is not reported as failed.
    ctx->code = ResponseCode::OK;
    ctx->error.clear();
    ctx->sendTime = TimeUtil::UnixNow();
    if (self->url.empty()) {
        if (!self->offlineLogged) engine::LogWarning("Err:no game server is configured; playing offline");
        self->offlineLogged = true;
        Fail(*ctx, NetworkError);
        co_return;
    }
    const Limits limits = self->limits;
    const double started = TimeUtil::UnixNow();
    const double lastMoment = started + limits.totalSeconds;
    double deadline = started + limits.firstSeconds;
    bool timedOut = false;
    std::string url = self->url + ctx->path;
    std::unique_ptr<engine::WebRequest> request;
    if (ctx->method == HttpMethod::GET) {
        std::string query = QueryString(ctx->sentForm);
        request = engine::WebRequest::Get(query.empty() ? url : url + "?" + query);
    } else {
        request = engine::WebRequest::Post(url, ctx->sentForm);
    }
    auto handler = std::make_unique<DownloadHandlerBytes>(limits.maxReplyBytes);
    DownloadHandlerBytes* body = handler.get();
    request->downloadHandler = std::move(handler);
    request->SendWebRequest();
    uint64_t lastBytes = 0;
    while (!request->isDone()) {
        double now = TimeUtil::UnixNow();
        if (deadline <= now || lastMoment <= now) {
            timedOut = true;
            break;
        }
        if (uint64_t got = request->downloadedBytes(); got > lastBytes) {
            lastBytes = got;
            deadline = now + limits.progressSeconds;
        }
        co_await engine::NextFrame();
        if (self->destroyed) co_return;
    }
    if (timedOut) {
        request->Abort();
        Fail(*ctx, NetworkError);
        engine::LogError("访问超时");
    } else if (request->result() != engine::WebRequestResult::Success) {
        Fail(*ctx, NetworkError);
        engine::LogError("Err:" + request->error());
        request.reset();
        // The whole queue waits, so a server in trouble is not hammered.
        co_await engine::Delay(ErrorPauseMs);
    } else {
        ReadReply(*ctx, body->GetText());
    }
}

void HttpClient::Core::Deliver(HttpContext& ctx) {
    if (!(ctx.dontCallbackOnError && ctx.code != ResponseCode::OK)) {
        if (ctx.callback && !ctx.target.IsDestroyed()) {
            try {
                ctx.callback(ctx);
            } catch (...) {
                LogHandlerFailure("HttpContext.callback", std::current_exception());
            }
        }
        if (owner) owner->OnResult.Invoke(ctx);
    }
    ctx.done = true;
}

engine::Task<void> HttpClient::Core::SendRoutine(std::shared_ptr<Core> self) {
    HttpContextPtr ctx = self->sendQueue.front();
    self->sendQueue.pop_front();
    try {
        engine::FormFields form = ctx->request ? ctx->request->Form() : ctx->requestMap;
        std::string opTime = std::to_string(TimeUtil::ServerTime());
        SetField(form, "opTime", opTime);
        SetField(form, "ver", InitMark::Instance().version);
        if (ctx->method == HttpMethod::POST) {
            SetField(form, "t", opTime);
            SetField(form, "isWxGame", "false");
        }
        ctx->sentForm = std::move(form);
        while (ctx->retry >= 0) {
            co_await Attempt(self, ctx);
            if (self->destroyed) break;
            ctx->retry -= 1;
        }
    } catch (const std::exception& e) {
        Fail(*ctx, NetworkError);
        engine::LogError(std::string("send routine failed: ") + e.what());
    }
    if (self->destroyed) {
        // Its waiter must still end; a stopped client delivers nothing.
        if (!ctx->done) Fail(*ctx, NetworkError);
        ctx->done = true;
        co_return;
    }
    self->Deliver(*ctx);
    co_await engine::NextFrame();
    self->busy = false;
}

bool HttpClient::IsLoopbackHttp(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme)) return false;
    std::string_view rest = url.substr(scheme.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user part could hide the real host ("http://localhost@elsewhere").
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority, port;
    if (authority.starts_with("[")) {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    } else if (auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (!port.empty()) {
        if (port.size() < 2 || port.size() > 6 || port[0] != ':') return false;
        for (char c : port.substr(1))
            if (c < '0' || c > '9') return false;
    }
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

HttpClient& HttpClient::Instance() {
    return engine::Runtime::Current().Singleton<HttpClient>();
}

std::string HttpClient::UrlFromEnvironment() {
    const char* v = std::getenv("IC_SERVER_URL");
    return v ? v : "";
}

HttpClient::HttpClient() : core_(std::make_shared<Core>()) {
    core_->owner = this;
    SetUrl(UrlFromEnvironment());
    std::weak_ptr<Core> weak = core_;
    core_->updater = Action([weak] {
        if (auto c = weak.lock()) c->Update();
    });
    Updater::Instance().OnPreUpdate.Add(core_->updater, 0);
}

HttpClient::~HttpClient() {
    Destroy();
    core_->owner = nullptr;
}

const std::string& HttpClient::Url() const {
    return core_->url;
}

void HttpClient::SetUrl(const std::string& url) {
    if (url.empty()) {
        core_->url.clear();
        return;
    }
    if (!url.starts_with("https://") && !IsLoopbackHttp(url)) {
        engine::LogError("the game server address must be an https:// address (or http:// on this machine); "
                         "playing offline");
        core_->url.clear();
        return;
    }
    core_->url = url.ends_with("/") ? url : url + "/";
}

void HttpClient::SetUrlUnchecked(std::string url) {
    core_->url = std::move(url);
}

const HttpClient::Limits& HttpClient::limits() const {
    return core_->limits;
}

void HttpClient::SetLimits(const Limits& limits) {
    core_->limits = limits;
}

HttpContextPtr HttpClient::Send(const std::string& path, engine::FormFields data, HttpMethod method,
                                HttpContext::Callback callback, bool isMode) {
    if (core_->destroyed) return nullptr;
    auto ctx = std::make_shared<HttpContext>();
    ctx->path = path;
    ctx->method = method;
    ctx->requestMap = std::move(data);
    ctx->callback = std::move(callback);
    ctx->isMode = isMode;
    core_->sendQueue.push_back(ctx);
    return ctx;
}

HttpContextPtr HttpClient::Send(const std::string& path, std::shared_ptr<const Requets::Base> record,
                                HttpMethod method, HttpContext::Callback callback, bool isMode) {
    if (core_->destroyed) return nullptr;
    auto ctx = std::make_shared<HttpContext>();
    ctx->path = path;
    ctx->method = method;
    ctx->request = std::move(record);
    ctx->callback = std::move(callback);
    ctx->isMode = isMode;
    core_->sendQueue.push_back(ctx);
    return ctx;
}

void HttpClient::Send(HttpContextPtr context) {
    if (core_->destroyed || !context) return;
    core_->sendQueue.push_back(std::move(context));
}

bool HttpClient::IsBusy() const {
    return core_->busy || !core_->sendQueue.empty();
}

void HttpClient::Destroy() {
    if (core_->destroyed) return;
    core_->destroyed = true;
    if (engine::Runtime::Exists() && engine::Runtime::Current().HasSingleton<Updater>())
        Updater::Instance().OnPreUpdate.Remove(core_->updater);
    for (auto& ctx : core_->sendQueue) {
        Fail(*ctx, NetworkError);
        ctx->done = true;
    }
    core_->sendQueue.clear();
}

void HttpClient::Update() {
    core_->Update();
}

} // namespace game
