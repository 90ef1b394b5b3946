#pragma once
// One object's look-ups of its components by type, kept between calls. The first look-up of a
// type walks the components once with dynamic_cast; later ones find the type by a small number and
// read the kept answer, until the object's list of components changes. The layout and draw passes
// ask every object for the same few types every frame, and this keeps those asks cheap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Component;

namespace detail {

// A number per C++ type asked for, handed out at its first look-up; fixed for the program's run,
// like the component registry.
int NextComponentQueryId();
template <class T>
int ComponentQueryId() {
    static const int id = NextComponentQueryId();
    return id;
}

// The component as a T (through void*, from which the caller turns it back into that T), or none.
using ComponentCast = void* (*)(Component*);
template <class T>
void* CastComponent(Component* c) {
    T* t = dynamic_cast<T*>(c);
    return t ? static_cast<void*>(t) : nullptr;
}

} // namespace detail

class ComponentQueries {
public:
    struct Match {
        Component* component;
        void* as; // the same component as the type asked for
    };

    // The components of `components` that are of type `id`, in order, found with `cast` when the
    // type was not asked for since the last change. The answer holds until the next Find or Clear.
    std::span<const Match> Find(int id, detail::ComponentCast cast,
                                const std::vector<std::unique_ptr<Component>>& components);
    // The list of components changed: every kept answer goes.
    void Clear();

private:
    struct Entry {
        int id;
        uint32_t begin, count;
    };
    std::vector<Entry> entries_;
    std::vector<Match> matches_;
};

} // namespace engine
