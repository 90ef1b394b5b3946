#pragma once
// Reuse of plain objects: a pool keeps up to MaxPoolCount given-back objects and hands out the
// one given back last. PoolManager keeps one pool per type as a runtime singleton, so it goes
// with the runtime like every other process-wide state.

#include "engine/Runtime.h"

#include <concepts>
#include <list>
#include <memory>
#include <stdexcept>

namespace game {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void Init() = 0;    // once, when the pool creates the object
    virtual void Reset() = 0;   // when it is given back
    virtual void Dispose() = 0; // when it is given back to a full pool, just before it is freed
};

template <class T>
concept PoolObject = std::derived_from<T, IPoolObject> && std::default_initializable<T>;

template <PoolObject T>
class ObjectPool {
public:
    std::unique_ptr<T> Get() {
        if (mPool.empty()) {
            auto obj = std::make_unique<T>();
            obj->Init();
            return obj;
        }
        std::unique_ptr<T> obj = std::move(mPool.back());
        mPool.pop_back();
        return obj;
    }

    void Put(std::unique_ptr<T> obj) {
        if (!obj) throw std::invalid_argument("ObjectPool::Put: no object");
        obj->Reset();
        if (PoolCount() < mMaxPoolCount) {
            mPool.push_back(std::move(obj));
        } else {
            obj->Dispose();
        }
    }

    int PoolCount() const { return static_cast<int>(mPool.size()); }
    int MaxPoolCount() const { return mMaxPoolCount; }
    // Lowering the limit frees nothing now; the next Put finds the pool full.
    void SetMaxPoolCount(int count) { mMaxPoolCount = count; }

private:
    std::list<std::unique_ptr<T>> mPool; // idle objects, last given back at the back
    int mMaxPoolCount = 10;
};

template <PoolObject T>
class PoolManager {
public:
    PoolManager() = delete;

    static ObjectPool<T>& Pool() { return engine::Runtime::Current().Singleton<ObjectPool<T>>(); }
    static std::unique_ptr<T> Get() { return Pool().Get(); }
    static void Put(std::unique_ptr<T> obj) { Pool().Put(std::move(obj)); }
    static int MaxPoolCount() { return Pool().MaxPoolCount(); }
    static void SetMaxPoolCount(int count) { Pool().SetMaxPoolCount(count); }
};

} // namespace game
