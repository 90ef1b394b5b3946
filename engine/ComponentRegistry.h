#pragma once
// Components by type name: window files and clones create them through this registry.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
};

class ComponentRegistry {
public:
    // Type metadata is fixed per program, so the registry is process-wide.
    static ComponentRegistry& Get();

    template <class T>
    const ComponentType& Register(std::string_view name) {
        return RegisterType(std::type_index(typeid(T)), std::string(name),
                            [] { return std::make_unique<T>(); });
    }

    // The descriptor of T, registered under its C++ name when nobody registered it yet.
    template <class T>
    const ComponentType& TypeOf() {
        if (auto* t = Find(std::type_index(typeid(T)))) return *t;
        return Register<T>(DefaultName(typeid(T)));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;

private:
    ComponentRegistry() = default;
    const ComponentType& RegisterType(std::type_index type, std::string name,
                                      std::function<std::unique_ptr<Component>()> create);
    static std::string DefaultName(const std::type_info& info);
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace engine
