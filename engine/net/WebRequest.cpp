#include "engine/net/WebRequest.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

const CurlLibrary& Curl() {
    return CurlLibrary::Get();
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

struct MultiState;

} // namespace

// One libcurl easy handle and what it needs to live as long as the transfer.
struct WebRequest::Transfer {
    WebRequest* owner = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::weak_ptr<MultiState> multi;
    bool stoppedByHandler = false;

    ~Transfer();
    void Done(int curlCode) { owner->Finish(curlCode); }

    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        t->owner->downloaded_ += n;
        if (!t->owner->downloadHandler) return n;
        if (!t->owner->downloadHandler->ReceiveData(std::string_view(data, n))) {
            t->stoppedByHandler = true;
            return 0;
        }
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            t->owner->responseHeaders_.clear(); // a new reply (after 100 Continue)
            // Known before the body, so a handler can refuse an error page as data.
            auto space = line.find(' ');
            long code = 0;
            if (space != std::string_view::npos) {
                std::string_view rest = line.substr(space + 1);
                std::from_chars(rest.data(), rest.data() + rest.size(), code);
            }
            t->owner->responseCode_ = code;
            return n;
        }
        auto colon = line.find(':');
        if (colon == std::string_view::npos) return n;
        std::string name = Lower(Trim(line.substr(0, colon)));
        std::string_view value = Trim(line.substr(colon + 1));
        t->owner->responseHeaders_[name] = std::string(value);
        if (name == "content-length" && t->owner->downloadHandler) {
            uint64_t length = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (ec == std::errc() && end == value.data() + value.size())
                t->owner->downloadHandler->ReceiveContentLengthHeader(length);
        }
        return n;
    }
};

namespace {

// The runtime's multi handle and the transfers under way, stepped in the input phase.
struct MultiState {
    CURLM* multi = nullptr;
    std::vector<WebRequest::Transfer*> active; // not owned: each transfer removes itself

    MultiState() {
        if (Curl().ok()) multi = Curl().multi_init();
    }
    ~MultiState() {
        for (auto* t : active) {
            Curl().multi_remove_handle(multi, t->easy);
            t->multi.reset();
        }
        if (multi) Curl().multi_cleanup(multi);
    }

    void Remove(WebRequest::Transfer* t) {
        auto it = std::find(active.begin(), active.end(), t);
        if (it == active.end()) return;
        active.erase(it);
        Curl().multi_remove_handle(multi, t->easy);
    }

    void Collect() {
        int left = 0;
        while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            WebRequest::Transfer* t = nullptr;
            Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            int code = msg->data.result;
            if (!t) continue;
            Remove(t);
            t->multi.reset();
            FinishTransfer(t, code);
        }
    }

    static void FinishTransfer(WebRequest::Transfer* t, int code);

    void Step(int waitMs) {
        if (active.empty()) return;
        int running = 0;
        Curl().multi_perform(multi, &running);
        Collect();
        if (active.empty() || waitMs <= 0) return;
        // On the virtual clock frames cost no time; wait a little for the sockets so that a
        // reply from loopback arrives within a bounded number of frames.
        int fds = 0;
        Curl().multi_poll(multi, nullptr, 0, waitMs, &fds);
        Curl().multi_perform(multi, &running);
        Collect();
    }
};

// Owns the multi state for one runtime and steps it every frame.
struct WebRequestPump {
    std::shared_ptr<MultiState> state = std::make_shared<MultiState>();
    int hook = 0;
    WebRequestPump() {
        auto& rt = Runtime::Current();
        int waitMs = rt.options().virtualTime ? 2 : 0;
        std::weak_ptr<MultiState> weak = state;
        hook = rt.AddPhaseHook(Phase::Input, [weak, waitMs] {
            if (auto s = weak.lock()) s->Step(waitMs);
        });
    }
    ~WebRequestPump() {
        if (Runtime::Exists()) Runtime::Current().RemovePhaseHook(hook);
    }
};

} // namespace

void MultiState::FinishTransfer(WebRequest::Transfer* t, int code) {
    t->Done(code);
}

WebRequest::Transfer::~Transfer() {
    if (auto m = multi.lock()) m->Remove(this);
    if (easy) Curl().easy_cleanup(easy);
    if (headers) Curl().slist_free_all(headers);
}

std::string UrlEscape(std::string_view text) {
    // Letters, digits and "-._~" stand as they are; every other byte is %XX.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string FormEncode(const FormFields& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += UrlEscape(name);
        out += '=';
        out += UrlEscape(value);
    }
    return out;
}

bool DownloadHandlerBuffer::ReceiveData(std::string_view chunk) {
    if (tooLarge_ || chunk.size() > max_ - data_.size()) {
        tooLarge_ = true;
        return false;
    }
    data_.append(chunk);
    return true;
}

void DownloadHandlerBuffer::ReceiveContentLengthHeader(uint64_t length) {
    expected_ = length;
    if (length > max_) {
        tooLarge_ = true; // the first chunk stops it
        return;
    }
    // Presize, but do not trust a huge header with memory up front.
    data_.reserve(static_cast<size_t>(std::min<uint64_t>(length, 64u << 20)));
}

std::string DownloadHandlerBuffer::StopReason() const {
    return tooLarge_ ? "the reply is larger than " + std::to_string(max_) + " bytes" : std::string();
}

float DownloadHandlerBuffer::GetProgress() const {
    if (expected_ == 0) return 0;
    return std::clamp(static_cast<float>(static_cast<double>(data_.size()) / static_cast<double>(expected_)),
                      0.0f, 1.0f);
}

WebRequest::WebRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() = default;

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>(std::move(url), "GET");
}

std::unique_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_unique<WebRequest>(std::move(url), "HEAD");
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, const FormFields& form) {
    auto r = std::make_unique<WebRequest>(std::move(url), "POST");
    r->uploadHandler =
        std::make_unique<UploadHandlerRaw>(FormEncode(form), "application/x-www-form-urlencoded");
    return r;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    requestHeaders_.emplace_back(name, value);
}

bool WebRequest::SendWebRequest() {
    if (started_) return false;
    started_ = true;
    if (!Curl().ok()) {
        result_ = WebRequestResult::ConnectionError;
        error_ = Curl().error;
        LogError("cannot send " + url_ + ": " + error_);
        return false;
    }
    auto& pump = Runtime::Current().Singleton<WebRequestPump>();
    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    t.owner = this;
    t.easy = Curl().easy_init();
    if (!t.easy) {
        result_ = WebRequestResult::ConnectionError;
        error_ = "cannot create a transfer";
        return false;
    }
    Curl().easy_setopt(t.easy, CURLOPT_URL, url_.c_str());
    Curl().easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    Curl().easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    Curl().easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, allowFiles ? "http,https,file" : "http,https");
    Curl().easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
    Curl().easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    Curl().easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    Curl().easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
    if (timeout > 0) Curl().easy_setopt(t.easy, CURLOPT_TIMEOUT, static_cast<long>(timeout));
    // A large form must not wait for a "100 Continue" round trip.
    t.headers = Curl().slist_append(t.headers, "Expect:");
    if (method_ == "GET") {
        Curl().easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    } else if (method_ == "HEAD") {
        Curl().easy_setopt(t.easy, CURLOPT_NOBODY, 1L);
    } else {
        if (method_ != "POST") Curl().easy_setopt(t.easy, CURLOPT_CUSTOMREQUEST, method_.c_str());
        const std::string body = uploadHandler ? uploadHandler->data : std::string();
        Curl().easy_setopt(t.easy, CURLOPT_POST, 1L);
        Curl().easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Curl().easy_setopt(t.easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        if (uploadHandler)
            t.headers =
                Curl().slist_append(t.headers, ("Content-Type: " + uploadHandler->contentType).c_str());
    }
    for (const auto& [name, value] : requestHeaders_)
        t.headers = Curl().slist_append(t.headers, (name + ": " + value).c_str());
    Curl().easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);

    if (Curl().multi_add_handle(pump.state->multi, t.easy) != CURLM_OK) {
        result_ = WebRequestResult::ConnectionError;
        error_ = "cannot start the transfer";
        return false;
    }
    t.multi = pump.state;
    pump.state->active.push_back(&t);
    return true;
}

void WebRequest::Abort() {
    if (isDone()) return;
    transfer_.reset();
    result_ = WebRequestResult::ConnectionError;
    error_ = "Request aborted";
}

float WebRequest::downloadProgress() const {
    if (downloadHandler) return downloadHandler->GetProgress();
    return isDone() ? 1.0f : 0.0f;
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    auto it = responseHeaders_.find(Lower(name));
    return it == responseHeaders_.end() ? std::string() : it->second;
}

void WebRequest::Finish(int curlCode) {
    Transfer& t = *transfer_;
    Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        if (responseCode_ >= 400) {
            result_ = WebRequestResult::ProtocolError;
            error_ = "HTTP/1.1 " + std::to_string(responseCode_);
        } else {
            result_ = WebRequestResult::Success;
            if (downloadHandler) downloadHandler->CompleteContent();
        }
        return;
    }
    if (t.stoppedByHandler) {
        result_ = WebRequestResult::DataProcessingError;
        error_ = downloadHandler ? downloadHandler->StopReason() : std::string();
        if (error_.empty()) error_ = "the download handler stopped the transfer";
        return;
    }
    result_ = WebRequestResult::ConnectionError;
    error_ = t.errorBuffer[0] ? t.errorBuffer : Curl().easy_strerror(code);
}

} // namespace engine
