#include "game/app/assets/BundleAsync.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/Bundle.h"
#include "game/app/assets/Bundles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace game {

// The pending open: the file's bytes, read a slice a frame.
class BundleOpenRequest {
public:
    // The whole file is held while open; a bigger one is damage, not a bundle.
    static constexpr uintmax_t kMaxBundleBytes = uintmax_t{1} << 30;

    explicit BundleOpenRequest(std::filesystem::path file) : file_(std::move(file)) {
        std::error_code ec;
        auto size = std::filesystem::file_size(file_, ec);
        if (!ec && size > kMaxBundleBytes) {
            engine::LogError("cannot open bundle " + file_.string() + ": " + std::to_string(size) +
                             " bytes is far more than any bundle of ours");
            failed_ = finished_ = true;
            return;
        }
        if (!ec) in_.open(file_, std::ios::binary);
        if (ec || !in_) {
            engine::LogError("cannot open bundle " + file_.string() + ": the file cannot be read");
            failed_ = finished_ = true;
            return;
        }
        bytes_.resize(static_cast<size_t>(size));
    }

    bool finished() const { return finished_; }
    float progress() const {
        if (finished_) return 1.0f;
        return bytes_.empty() ? 0.0f : static_cast<float>(read_) / static_cast<float>(bytes_.size());
    }

    // One slice, at most once a frame, as a background read would go on between frames.
    void Step() {
        int frame = engine::Runtime::Current().time().frameCount;
        if (finished_ || frame == lastFrame_) return;
        lastFrame_ = frame;
        Read(std::max<size_t>(1, Bundles::State().bytesReadPerFrame));
    }
    void Finish() {
        if (!finished_) Read(bytes_.size() - read_);
    }

    // The opened file; none (logged) when it could not be read or is damaged.
    std::unique_ptr<engine::Bundle> Open() {
        if (failed_) return nullptr;
        return engine::Bundle::OpenBytes(std::move(bytes_), file_);
    }

private:
    void Read(size_t budget) {
        size_t n = std::min(budget, bytes_.size() - read_);
        if (n > 0) {
            in_.read(bytes_.data() + read_, static_cast<std::streamsize>(n));
            size_t got = static_cast<size_t>(in_.gcount());
            read_ += got;
            // A file that shrank under us ends here; opening what was read reports the damage.
            if (got < n) bytes_.resize(read_);
        }
        if (read_ >= bytes_.size()) {
            finished_ = true;
            in_.close();
        }
    }

    std::filesystem::path file_;
    std::ifstream in_;
    std::string bytes_;
    size_t read_ = 0;
    int lastFrame_ = -1;
    bool finished_ = false;
    bool failed_ = false;
};

BundleAsync::BundleAsync() = default;
BundleAsync::~BundleAsync() = default;

void BundleAsync::Load() {
    request_ = std::make_unique<BundleOpenRequest>(name);
    loadState = LoadState::LoadAssetBundle;
}

bool BundleAsync::isDone() {
    switch (loadState) {
    case LoadState::Init:
        return false;
    case LoadState::LoadAssetBundle:
        request_->Step();
        if (!request_->finished()) return false;
        Accept(request_->Open());
        loadState = LoadState::Loaded;
        return true;
    case LoadState::Loaded:
        return true;
    default:
        return !request_ || request_->finished();
    }
}

float BundleAsync::progress() {
    return request_ ? request_->progress() : 0.0f;
}

void BundleAsync::Complete() {
    if (loadState == LoadState::Init) Load();
    if (loadState != LoadState::LoadAssetBundle) return;
    request_->Finish();
    isDone();
}

void BundleAsync::Unload() {
    request_.reset();
    loadState = LoadState::Unload;
    Bundle::Unload();
}

} // namespace game
