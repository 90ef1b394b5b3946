#include "game/app/assets/Download.h"

#include "engine/Log.h"
#include "engine/net/WebRequest.h"
#include "game/app/assets/Utility.h"
#include "game/app/assets/Versions.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace game {

namespace fs = std::filesystem;

namespace {

// Hands the body to the download as it arrives.
class FileWriter final : public engine::DownloadHandler {
public:
    explicit FileWriter(Download& d) : d_(d) {}
    bool ReceiveData(std::string_view chunk) override { return d_.WriteBuffer(chunk); }
    float GetProgress() const override { return d_.progress; }
    std::string StopReason() const override { return d_.error; }

private:
    Download& d_;
};

std::optional<int64_t> ParseLength(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

Download::Download() = default;
Download::~Download() = default;

void Download::Start() {
    progress = 0;
    isDone = false;
    error.clear();
    state = State::HeadRequest;
    if (!Utility::CanFetch(url) || url.starts_with("file://")) {
        Fail("not an address the game downloads from: " + url);
        return;
    }
    request_ = engine::WebRequest::Head(url);
    request_->SendWebRequest();
    watch_.Start(Utility::State().downloadLimits);
}

void Download::Stop() {
    if (request_) request_->Abort();
    request_.reset();
    if (fs_.is_open()) fs_.close();
    isDone = true;
}

void Download::Fail(std::string why) {
    error = std::move(why);
    engine::LogError("download " + url + ": " + error);
    Stop();
}

void Download::Update() {
    if (isDone) return;
    switch (state) {
    case State::HeadRequest:
    case State::BodyRequest:
        if (!request_) return;
        if (!request_->isDone()) {
            if (std::string expired = watch_.Expired(*request_); !expired.empty()) Fail(expired);
            return;
        }
        if (state == State::HeadRequest)
            OnHeadDone();
        else
            OnBodyDone();
        return;
    case State::FinishRequest:
        completed.Invoke();
        state = State::Completed;
        isDone = true;
        return;
    case State::Completed:
        return;
    }
}

void Download::OnHeadDone() {
    if (request_->result() != engine::WebRequestResult::Success) {
        Fail(request_->error().empty() ? "the length request failed" : request_->error());
        return;
    }
    auto length = ParseLength(request_->GetResponseHeader("Content-Length"));
    request_.reset();
    if (!length || *length > kMaxFileBytes) {
        Fail(length ? "the server gives " + std::to_string(*length) + " bytes, more than a bundle can be"
                    : "the server gives no length");
        return;
    }
    maxlen = *length;
    std::error_code ec;
    fs::create_directories(fs::path(savePath).parent_path(), ec);
    if (!fs::exists(savePath, ec)) std::ofstream(savePath, std::ios::binary).close();
    fs_.open(savePath, std::ios::binary | std::ios::in | std::ios::out);
    if (!fs_) {
        Fail("cannot write " + savePath);
        return;
    }
    auto size = fs::file_size(savePath, ec);
    len = ec ? 0 : static_cast<int64_t>(size);
    auto recorded = Versions::Get(savePath);
    if (version.empty() || !recorded || *recorded != version || len > maxlen) {
        // Bytes of another version (or none known): start over. Recorded at once, so a cut
        // download resumes in a later run.
        Versions::Set(savePath, version);
        Versions::Save();
        fs_.close();
        fs_.open(savePath, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
        len = 0;
    }
    progress = maxlen > 0 ? static_cast<float>(static_cast<double>(len) / static_cast<double>(maxlen)) : 1.0f;
    if (len >= maxlen) {
        fs_.close();
        state = State::FinishRequest;
        return;
    }
    fs_.seekp(len);
    request_ = engine::WebRequest::Get(url);
    // HTTP ranges name the last byte, not the length.
    request_->SetRequestHeader("Range", "bytes=" + std::to_string(len) + "-" + std::to_string(maxlen - 1));
    request_->downloadHandler = std::make_unique<FileWriter>(*this);
    index = 0;
    replyChecked_ = false;
    state = State::BodyRequest;
    request_->SendWebRequest();
    watch_.Start(Utility::State().downloadLimits);
}

bool Download::WriteBuffer(std::string_view chunk) {
    if (chunk.empty()) return true;
    if (!replyChecked_) {
        replyChecked_ = true;
        const long code = request_ ? request_->responseCode() : 0;
        if (code == 200 && len > 0) {
            // The server sent the whole file, not the range: take it from the start.
            fs_.close();
            fs_.open(savePath, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
            len = 0;
        } else if (code == 206) {
            const std::string range = request_->GetResponseHeader("Content-Range");
            if (!range.starts_with("bytes " + std::to_string(len) + "-")) {
                error = "the server sent another range (" + range + ")";
                return false;
            }
        } else if (code != 200) {
            error = "HTTP " + std::to_string(code);
            return false;
        }
    }
    if (static_cast<int64_t>(chunk.size()) > maxlen - len) {
        error = "the server sends more than the " + std::to_string(maxlen) + " bytes it announced";
        return false;
    }
    fs_.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!fs_) {
        error = "cannot write " + savePath;
        return false;
    }
    len += static_cast<int64_t>(chunk.size());
    index += static_cast<int64_t>(chunk.size());
    progress = static_cast<float>(static_cast<double>(len) / static_cast<double>(maxlen));
    return true;
}

void Download::OnBodyDone() {
    fs_.flush();
    fs_.close();
    const bool ok = request_->result() == engine::WebRequestResult::Success;
    std::string why = !error.empty() ? error : request_->error();
    request_.reset();
    if (!ok) {
        Fail(why.empty() ? "the download failed" : why);
        return;
    }
    if (len != maxlen) {
        Fail("the file ended at " + std::to_string(len) + " of " + std::to_string(maxlen) + " bytes");
        return;
    }
    state = State::FinishRequest;
}

} // namespace game
