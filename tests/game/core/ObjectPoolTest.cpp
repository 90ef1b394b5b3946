/*
 * Checks object reuse in ObjectPool and in PoolManager, which holds a pool for each type. Get
 * calls Init on an object it has to make and nothing on a reused one. Put calls Reset, then either
 * stores the object or disposes of it when the pool is at its limit. The tests follow this through
 * static counters and an id that survives reuse.
 */
#include "game/core/ObjectPool.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Counts {
    int init = 0, reset = 0, dispose = 0;
};

// Each test gets its own type, so the counts of one test do not reach another.
template <int Tag>
struct Pooled : game::IPoolObject {
    // Shared by all objects of one Tag and never set back to zero, so a new test needs a Tag of
    // its own.
    static inline Counts counts;
    int id = 0;
    void Init() override { ++counts.init; }
    void Reset() override { ++counts.reset; }
    void Dispose() override { ++counts.dispose; }
};

TEST(ObjectPool, KeepsUpToTheLimitAndDisposesTheRest) {
    using P = Pooled<1>;
    game::ObjectPool<P> pool;
    EXPECT_EQ(pool.MaxPoolCount(), 10);
    for (int i = 0; i < 11; ++i)
        pool.Put(std::make_unique<P>());
    EXPECT_EQ(pool.PoolCount(), 10);
    EXPECT_EQ(P::counts.reset, 11);
    EXPECT_EQ(P::counts.dispose, 1);

    pool.SetMaxPoolCount(2);
    EXPECT_EQ(pool.PoolCount(), 10); // lowering frees nothing yet
    // Get takes one out, 10 to 9, and Put finds 9 still over the limit of 2. The object is
    // disposed of, so the pool shrinks by one for each such round.
    pool.Put(pool.Get());
    EXPECT_EQ(pool.PoolCount(), 9);
    EXPECT_EQ(P::counts.dispose, 2);
    EXPECT_EQ(P::counts.init, 0); // none of them came from the pool
    EXPECT_THROW(pool.Put(nullptr), std::invalid_argument);
}

TEST(ObjectPool, GivesBackTheLastPutFirst) {
    using P = Pooled<2>;
    game::ObjectPool<P> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    EXPECT_EQ(P::counts.init, 2);
    a->id = 1;
    b->id = 2;
    pool.Put(std::move(a));
    pool.Put(std::move(b));
    // The object returned here is not put back and dies at the end of the statement, so the third
    // Get below finds the pool empty and makes a new one with id 0.
    EXPECT_EQ(pool.Get()->id, 2);
    EXPECT_EQ(pool.Get()->id, 1);
    EXPECT_EQ(P::counts.init, 2); // reuse calls nothing
    EXPECT_EQ(pool.Get()->id, 0);
    EXPECT_EQ(P::counts.init, 3);
}

class PoolManagerTest : public testsupport::RuntimeTest {};

TEST_F(PoolManagerTest, OnePoolPerType) {
    using P = Pooled<3>;
    using Q = Pooled<4>;
    using PM = game::PoolManager<P>;
    PM::SetMaxPoolCount(1);
    EXPECT_EQ(PM::MaxPoolCount(), 1);
    EXPECT_EQ(game::PoolManager<Q>::MaxPoolCount(), 10);

    auto obj = PM::Get();
    obj->id = 7;
    PM::Put(std::move(obj));
    // The pool already holds its one object, so this second one is disposed of and the object with
    // id 7 stays.
    PM::Put(std::make_unique<P>());
    EXPECT_EQ(PM::Pool().PoolCount(), 1);
    EXPECT_EQ(P::counts.dispose, 1);
    EXPECT_EQ(PM::Get()->id, 7);
    EXPECT_EQ(&PM::Pool(), &game::PoolManager<P>::Pool());
}

// A pool belongs to its runtime: the next runtime (the next test, a restart) starts with none.
TEST(PoolManager, PoolsGoWithTheirRuntime) {
    using P = Pooled<5>;
    using PM = game::PoolManager<P>;
    testsupport::TempDir dir;
    engine::RuntimeOptions o;
    o.dataDir = dir.path();
    {
        engine::Runtime rt(o);
        PM::SetMaxPoolCount(3);
        PM::Put(std::make_unique<P>());
        EXPECT_EQ(PM::Pool().PoolCount(), 1);
    }
    engine::Runtime rt(o);
    EXPECT_EQ(PM::Pool().PoolCount(), 0);
    EXPECT_EQ(PM::MaxPoolCount(), 10);
}

} // namespace
