#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tests/support/RuntimeFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class EventTest : public testsupport::RuntimeTest {};

// A listener that captures `this` of its owner and keeps its token as a member.
class Listener : public Component {
public:
    Event<int>* source = nullptr;
    std::vector<int>* heard = nullptr;
    Subscription token;
    void Start() override {
        token = source->Subscribe(this, [this](int v) { heard->push_back(v); });
    }
};

TEST_F(EventTest, ASubscriptionEndsWithItsOwner) {
    Event<int> e;
    std::vector<int> heard;
    auto* go = GameObject::Create("owner");
    auto* l = go->AddComponent<Listener>();
    l->source = &e;
    l->heard = &heard;
    rt().RunFrame();
    e.Invoke(1);
    ASSERT_EQ(e.listenerCount(), 1);

    // Between the call and the end of the frame the owner still hears; then its token is gone.
    Destroy(go);
    e.Invoke(2);
    rt().RunFrame();
    e.Invoke(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.listenerCount(), 0);
}

TEST_F(EventTest, ATokenKeptElsewhereStillChecksItsOwner) {
    Event<> e;
    int heard = 0;
    Handle<GameObject> owner = GameObject::Create("owner");
    Subscription kept = e.Subscribe(owner.Get(), [&] { ++heard; });
    Subscription unowned = e.Subscribe(nullptr, [&] { heard += 10; });
    Destroy(owner.Get());
    rt().RunFrame();
    e.Invoke();
    EXPECT_EQ(heard, 10); // the owner is gone: skipped, though its token lives on
}

TEST_F(EventTest, TokensResetMoveAndOutliveTheirEvent) {
    std::vector<std::string> calls;
    auto e = std::make_unique<Event<>>();
    Subscription a = e->Subscribe(nullptr, [&] { calls.push_back("a"); });
    Subscription b = e->Subscribe(nullptr, [&] { calls.push_back("b"); });
    std::optional<Subscription> c(e->Subscribe(nullptr, [&] { calls.push_back("c"); }));

    Subscription moved = std::move(b); // the listener stays on, held by the new token
    c.reset();
    e->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(moved.active());
    EXPECT_FALSE(b.active()); // NOLINT(bugprone-use-after-move): a moved-from token is empty

    a.Reset();
    a.Reset();
    calls.clear();
    e->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    // A copy of the event has the listeners of the moment; the original's tokens leave the copy alone.
    Event<> copy = *e;
    moved.Reset();
    calls.clear();
    copy.Invoke();
    e->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    Subscription last = e->Subscribe(nullptr, [] {});
    e.reset();
    last.Reset(); // the event is gone: nothing to take off
}

TEST_F(EventTest, ATokenResetDuringARaiseTakesEffectFromTheNext) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription second;
    Subscription first = e.Subscribe(nullptr, [&] {
        calls.push_back("first");
        second.Reset();
    });
    second = e.Subscribe(nullptr, [&] { calls.push_back("second"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

} // namespace

namespace {

TEST_F(EventTest, AOneShotListenerHearsTheNextRaiseOnly) {
    Event<int> e;
    std::vector<int> heard;
    // Raising again from inside the one shot does not reach it a second time.
    Subscription once = e.SubscribeOnce(nullptr, [&](int v) {
        heard.push_back(v);
        e.Invoke(v + 100);
    });
    Subscription always = e.Subscribe(nullptr, [&](int v) { heard.push_back(-v); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{1, -101, -1, -2}));
    EXPECT_EQ(e.listenerCount(), 1);
    once.Reset(); // after its run: harmless

    // Taken off before its raise, or skipped with its owner gone: it never runs.
    int late = 0;
    Subscription cancelled = e.SubscribeOnce(nullptr, [&](int) { ++late; });
    cancelled.Reset();
    Handle<GameObject> owner = GameObject::Create("owner");
    Subscription owned = e.SubscribeOnce(owner.Get(), [&](int) { ++late; });
    Destroy(owner.Get());
    rt().RunFrame();
    e.Invoke(3);
    EXPECT_EQ(late, 0);
}

} // namespace
