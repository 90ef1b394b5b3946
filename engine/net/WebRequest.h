#pragma once
// Web requests over libcurl: GET and POST, form encoding, download handlers that receive the
// body in chunks with the length header, raw upload bodies, a time-out, and the HTTP status and
// network error of the outcome. Transfers advance once a frame on the main thread (the input
// phase steps libcurl's multi interface); no thread is started.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Ordered name and value pairs of a form.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes everything but letters, digits and "-._~".
std::string UrlEscape(std::string_view text);
// application/x-www-form-urlencoded: names and values escaped, pairs joined by "&".
std::string FormEncode(const FormFields& form);

// Receives the body of a reply as it arrives.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    // A chunk of the body; false stops the transfer.
    virtual bool ReceiveData(std::string_view chunk) = 0;
    // The Content-Length header, when the reply has one.
    virtual void ReceiveContentLengthHeader(uint64_t length) { static_cast<void>(length); }
    // The body has fully arrived.
    virtual void CompleteContent() {}
    // Share of the body received, 0 to 1.
    virtual float GetProgress() const = 0;
    // Why ReceiveData stopped the transfer, for the request's error; empty for no reason given.
    virtual std::string StopReason() const { return {}; }
};

// Keeps the whole body in memory, up to `maxBytes`: a longer body (or a longer length header)
// stops the transfer.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    explicit DownloadHandlerBuffer(uint64_t maxBytes = UINT64_MAX) : max_(maxBytes) {}
    bool ReceiveData(std::string_view chunk) override;
    void ReceiveContentLengthHeader(uint64_t length) override;
    float GetProgress() const override;
    std::string StopReason() const override;
    const std::string& text() const { return data_; }
    bool tooLarge() const { return tooLarge_; }

private:
    std::string data_;
    uint64_t expected_ = 0;
    uint64_t max_;
    bool tooLarge_ = false;
};

// A raw request body.
struct UploadHandlerRaw {
    explicit UploadHandlerRaw(std::string bytes, std::string type = "application/octet-stream")
        : data(std::move(bytes)), contentType(std::move(type)) {}
    std::string data;
    std::string contentType;
};

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest {
public:
    WebRequest(std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url);
    // The headers of a GET without its body.
    static std::unique_ptr<WebRequest> Head(std::string url);
    // A form post: the body is the encoded form.
    static std::unique_ptr<WebRequest> Post(std::string url, const FormFields& form);

    std::unique_ptr<DownloadHandler> downloadHandler;
    std::unique_ptr<UploadHandlerRaw> uploadHandler;
    // Whole seconds for the transfer; 0 waits without limit.
    int timeout = 0;
    // Also reads "file://" addresses; off, only http and https are fetched, so an address from
    // outside can never read a local file.
    bool allowFiles = false;

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the transfer; false (and done with a connection error) when it cannot start.
    bool SendWebRequest();
    // Ends a transfer under way as a connection error.
    void Abort();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    bool isDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult result() const { return result_; }
    // The HTTP status of the reply, known once its status line arrived; 0 before.
    long responseCode() const { return responseCode_; }
    // What went wrong, for the log; empty on success.
    const std::string& error() const { return error_; }
    float downloadProgress() const;
    uint64_t downloadedBytes() const { return downloaded_; }
    // A header of the reply by name (any case); empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

    struct Transfer; // libcurl's side, stepped by the runtime's pump

private:
    friend struct Transfer;
    void Finish(int curlCode);

    std::string url_, method_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    std::map<std::string, std::string> responseHeaders_;
    std::unique_ptr<Transfer> transfer_;
    WebRequestResult result_ = WebRequestResult::InProgress;
    bool started_ = false;
    long responseCode_ = 0;
    uint64_t downloaded_ = 0;
    std::string error_;
};

} // namespace engine
