#pragma once
// The count of holders of a load entry or an opened bundle. Ownership of the objects themselves is
// shared pointers; this count only says when the registries may let one go.

namespace game {

class Reference {
public:
    virtual ~Reference() = default;

    int refCount = 0;

    void Retain() { ++refCount; }
    void Release() { --refCount; }
    bool IsUnused() const { return refCount <= 0; }
};

} // namespace game
