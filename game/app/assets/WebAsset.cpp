#include "game/app/assets/WebAsset.h"

#include "engine/AssetLoaders.h"
#include "engine/assets/ImageCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "game/app/assets/Utility.h"

namespace game {

WebAsset::WebAsset() = default;
WebAsset::~WebAsset() = default;

void WebAsset::Load() {
    loadState = LoadState::LoadAsset;
    if (!Utility::CanFetch(name)) {
        SetError("not an address the game fetches: " + name);
        return;
    }
    www_ = engine::WebRequest::Get(name);
    www_->allowFiles = name.starts_with("file://");
    www_->downloadHandler = std::make_unique<engine::DownloadHandlerBuffer>(kMaxBytes);
    www_->SendWebRequest();
    watch_.Start(Utility::State().webLimits);
}

bool WebAsset::isDone() {
    if (loadState != LoadState::LoadAsset) return loadState != LoadState::Init;
    if (!error_.empty() || !www_) return true;
    if (!www_->isDone()) {
        std::string expired = watch_.Expired(*www_);
        if (expired.empty()) return false;
        www_->Abort();
        SetError(expired);
        return true;
    }
    if (www_->result() != engine::WebRequestResult::Success) {
        SetError(www_->error().empty() ? "cannot fetch " + name : www_->error());
        return true;
    }
    Take(static_cast<engine::DownloadHandlerBuffer&>(*www_->downloadHandler).text());
    www_.reset();
    loadState = LoadState::Loaded;
    return true;
}

void WebAsset::Take(const std::string& body) {
    if (*assetType == typeid(engine::Texture)) {
        asset = engine::DecodeImage(body, name);
        if (!asset) SetError(name + " is not a picture");
    } else if (*assetType == typeid(engine::TextAsset)) {
        text = body;
    } else if (*assetType == typeid(engine::AudioClip)) {
        // Decoded as WAV whatever the address says.
        const auto* decode = engine::AssetLoaders::Get().Find("download.wav", typeid(engine::AudioClip));
        if (decode) asset = (*decode)(body, name);
        if (!asset) SetError(name + " is not a WAV sound");
    } else {
        bytes = body;
    }
}

float WebAsset::progress() {
    if (www_) return www_->downloadProgress();
    return loadState == LoadState::Loaded || !error_.empty() ? 1.0f : 0.0f;
}

void WebAsset::Unload() {
    asset = nullptr;
    www_.reset();
    text.clear();
    bytes.clear();
}

} // namespace game
