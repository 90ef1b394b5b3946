/*
 * Maps component types to their descriptors by name and by C++ type, under one mutex. byName owns
 * the descriptors and byType points at them; nothing is removed, so returned references stay
 * valid.
 */
#include "engine/ComponentRegistry.h"

#include <cxxabi.h>
#include <map>
#include <mutex>

namespace engine {

struct ComponentRegistry::Impl {
    std::mutex mutex;
    // std::less<> lets Find look up a string_view without building a string.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    if (!registry.impl_) registry.impl_ = std::make_shared<Impl>();
    return registry;
}

const ComponentType& ComponentRegistry::RegisterType(std::type_index type, std::string name,
                                                     std::function<std::unique_ptr<Component>()> create) {
    std::lock_guard lock(impl_->mutex);
    // Checked again under the lock, since TypeOf's own look-up releases it before registering. A
    // type already known keeps its first name.
    if (auto it = impl_->byType.find(type); it != impl_->byType.end()) return *it->second;
    auto& slot = impl_->byName[name];
    if (!slot) slot = std::make_unique<ComponentType>(ComponentType{name, std::move(create)});
    impl_->byType[type] = slot.get();
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->byName.find(name);
    return it == impl_->byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->byType.find(type);
    return it == impl_->byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::DefaultName(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.name();
    // __cxa_demangle allocates with malloc, so the result needs free; on failure it is null, which
    // free accepts.
    std::free(demangled);
    // "game::Home" is registered as "Home": window files name components without namespaces.
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

} // namespace engine
