#pragma once
// A non-owning reference to a scene object or component that knows when its target is gone.

#include "engine/Object.h"

#include <typeinfo>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->liveness();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : life_(other.life_), ptr_(other.ptr_) {}

    // Never assigned (or assigned none).
    bool IsNull() const { return !life_; }
    bool IsDestroyed() const { return life_ && !life_->alive; }
    bool IsNullOrDestroyed() const { return !life_ || !life_->alive; }
    bool IsAlive() const { return life_ && life_->alive; }
    explicit operator bool() const { return IsAlive(); }

    // The target, or nullptr when none or destroyed.
    T* Get() const { return IsAlive() ? ptr_ : nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    bool operator==(const Handle& o) const { return life_ == o.life_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    friend class Handle;

    T& Checked() const {
        if (!life_) throw MissingObjectError(std::string("unassigned reference to ") + typeid(T).name());
        if (!life_->alive)
            throw MissingObjectError(std::string("destroyed object used: ") + typeid(T).name());
        return *ptr_;
    }

    std::shared_ptr<Liveness> life_;
    T* ptr_ = nullptr;
};

// True for no object and for a destroyed one.
template <class T>
bool IsNullOrDestroyed(const Handle<T>& h) {
    return h.IsNullOrDestroyed();
}

} // namespace engine
