#include "game/app/native/HostShowcase.h"

#include "game/app/native/NativeInterface.h"

#include "engine/ComponentRegistry.h"

namespace game {

void HostShowcase::Fields(engine::FieldVisitor& v) {
    v.Field("method", method);
    v.Field("argument", argument);
}

void HostShowcase::Start() {
    if (method.empty()) return;
    NativeInterface::callAndroid(method, argument.empty() ? std::nullopt : std::optional<std::string>(argument));
}

void HostShowcase::Register() {
    engine::ComponentRegistry::Get().Register<HostShowcase>("HostShowcase");
}

} // namespace game
