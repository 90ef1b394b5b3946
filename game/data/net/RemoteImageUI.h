#pragma once
// A raw image that shows a picture from a web address through the download cache, with a default
// picture while it loads, for an empty or non-web address, and on failure. Only the answer for the
// current address is shown: a late answer for an address replaced meanwhile is dropped.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

#include <string>

namespace game {

class RemoteImageUI : public engine::Component {
public:
    engine::Handle<engine::RawImage> icon;
    engine::TexturePtr defaultIcon;
    std::string cachePath;

    const std::string& Url() const { return _url; }
    void SetUrl(const std::string& url);
    void Load(const std::string& url);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    std::string _url;
};

} // namespace game
