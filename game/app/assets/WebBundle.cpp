#include "game/app/assets/WebBundle.h"

#include "engine/assets/AssetPacker.h"
#include "engine/assets/Bundle.h"
#include "engine/net/WebRequest.h"
#include "game/app/assets/Utility.h"

#include <algorithm>

namespace game {

WebBundle::WebBundle() = default;
WebBundle::~WebBundle() = default;

void WebBundle::Load() {
    loadState = LoadState::LoadAssetBundle;
    if (!Utility::CanFetch(name)) {
        SetError(name + " LoadFromFile failed.: not an address the game fetches");
        loadState = LoadState::Loaded;
        return;
    }
    request_ = engine::WebRequest::Get(name);
    request_->allowFiles = name.starts_with("file://");
    request_->downloadHandler = std::make_unique<engine::DownloadHandlerBuffer>(kMaxBytes);
    request_->SendWebRequest();
    watch_.Start(Utility::State().downloadLimits);
}

bool WebBundle::isDone() {
    if (loadState == LoadState::Init) return false;
    if (loadState == LoadState::Loaded || !request_) return true;
    if (!request_->isDone()) {
        std::string expired = watch_.Expired(*request_);
        if (expired.empty()) return false;
        request_->Abort();
        SetError(expired);
    } else if (request_->result() != engine::WebRequestResult::Success) {
        SetError(name + " LoadFromFile failed.: " + request_->error());
    } else {
        std::string body = static_cast<engine::DownloadHandlerBuffer&>(*request_->downloadHandler).text();
        const bool hashKnown =
            !hash.empty() && std::any_of(hash.begin(), hash.end(), [](char c) { return c != '0'; });
        if (hashKnown && engine::ContentHash(body) != hash)
            SetError(name + " does not match its content hash");
        else
            Accept(engine::Bundle::OpenBytes(std::move(body), name));
    }
    request_.reset();
    loadState = LoadState::Loaded;
    return true;
}

float WebBundle::progress() {
    if (request_) return request_->downloadProgress();
    return loadState == LoadState::Loaded ? 1.0f : 0.0f;
}

void WebBundle::Unload() {
    request_.reset();
    loadState = LoadState::Unload;
    Bundle::Unload();
}

} // namespace game
