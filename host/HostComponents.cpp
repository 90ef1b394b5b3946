#include "host/HostComponents.h"

#include "host/SandboxPurchaseDialog.h"
#include "host/VideoAdOverlay.h"

#include "engine/ComponentRegistry.h"

namespace host {

void RegisterHostComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<VideoAdOverlay>("VideoAdOverlay");
    r.Register<SandboxPurchaseDialog>("SandboxPurchaseDialog");
}

} // namespace host
