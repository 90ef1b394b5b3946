#pragma once
// Base of every scene object and component: a liveness marker that handles keep,
// so a destroyed object can still be asked whether it is destroyed.

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

struct Liveness {
    Object* object = nullptr;
    bool alive = true;
};

// Thrown when game code touches a destroyed or never-assigned object; caught and logged
// by the frame loop, event raises, clicks and awaited operations.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Liveness>& liveness() const { return life_; }
    // True between Destroy and the end of the frame that carries it out.
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    friend class Runtime;
    friend void Destroy(Object*);
    std::shared_ptr<Liveness> life_;
    bool destroyPending_ = false;
};

// Destroys a game object (with its children) or a component at the end of the frame.
// Calling it again, or on nullptr, is harmless.
void Destroy(Object* object);

} // namespace engine
