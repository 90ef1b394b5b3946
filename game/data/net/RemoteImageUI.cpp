#include "game/data/net/RemoteImageUI.h"

#include "game/data/net/FileDownloader.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void RemoteImageUI::Fields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("defaultIcon", defaultIcon);
    v.Field("cachePath", cachePath);
    v.Field("_url", _url);
}

void RemoteImageUI::Awake() {
    if (!icon) icon = gameObject()->GetComponent<engine::RawImage>();
}

void RemoteImageUI::Start() {
    Load(_url);
}

void RemoteImageUI::SetUrl(const std::string& url) {
    if (url != _url) Load(url);
}

void RemoteImageUI::Load(const std::string& url) {
    if (icon) icon->SetTexture(defaultIcon);
    _url = url;
    if (IsBlank(url) || (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)) return;
    engine::Handle<RemoteImageUI> self(this);
    std::optional<std::string> cache;
    if (!IsBlank(cachePath)) cache = cachePath;
    FileDownloader::Download(
        url, FileDownloadType::Texture,
        [self](FileDownloadContext& ctx) {
            auto* widget = self.Get();
            if (!widget || ctx.url != widget->_url || !widget->icon) return;
            widget->icon->SetTexture(!ctx.error && ctx.texture ? ctx.texture : widget->defaultIcon);
        },
        cache, 0);
}

} // namespace game
