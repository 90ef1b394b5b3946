/*
 * Each object shares a liveness marker with its handles; the destructor marks it dead, and Destroy
 * queues an object at most once.
 */
#include "engine/Object.h"

#include "engine/Runtime.h"

namespace engine {

Object::Object() : life_(std::make_shared<Liveness>()) {
    life_->object = this;
}

Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

void Destroy(Object* object) {
    if (!object || !object->life_->alive || object->destroyPending_) return;
    object->destroyPending_ = true;
    Runtime::Current().ScheduleDestroy(object);
}

} // namespace engine
