/*
 * Exercises three ways of raising events: a map of named events, the hub's typed events, and a bus
 * component that belongs to one board. In each, listeners are added, an event is raised, and a
 * list or counter shows who ran and in what order. Two rules are checked in more than one of them:
 * a change made during a raise counts from the next raise, and a failing listener is logged
 * without stopping the others. Objects marked for destruction go only when the frame ends, so
 * those tests run a frame before looking.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/EventBus.h"
#include "game/core/GameEventObject.h"
#include "game/core/GameGlobal.h"
#include "tests/support/RuntimeFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

class GameEventsTest : public testsupport::RuntimeTest {};

TEST_F(GameEventsTest, NamedEventsCountOccurrencesAndDropEmptyNames) {
    GameEvents ev;
    int calls = 0;
    // Kept in a variable because unregistering needs the same handle again.
    auto h = MakeEventHandle([&](const std::any&) { ++calls; });
    ev.RegisterEvent("CHIP_CNT_CHANGE", h);
    ev.RegisterEvent("CHIP_CNT_CHANGE", h);
    ev.FireEvent("CHIP_CNT_CHANGE");
    EXPECT_EQ(calls, 2);
    // Registering twice means two calls for each raise, and this takes away one of them: the count
    // goes from 2 to 3, not to 4.
    ev.UnregisterEvent("CHIP_CNT_CHANGE", h);
    ev.FireEvent("CHIP_CNT_CHANGE");
    EXPECT_EQ(calls, 3);
    ev.UnregisterEvent("CHIP_CNT_CHANGE", h);
    // The name goes with its last handler. Raising it or unregistering from it afterwards does
    // nothing, and it can be registered again.
    EXPECT_FALSE(ev.HasEvent("CHIP_CNT_CHANGE"));
    ev.FireEvent("CHIP_CNT_CHANGE");
    ev.UnregisterEvent("nobody", h);
    ev.FireEvent("nobody");
    EXPECT_EQ(calls, 3);
    ev.RegisterEvent("CHIP_CNT_CHANGE", h);
    ev.FireEvent("CHIP_CNT_CHANGE");
    EXPECT_EQ(calls, 4);
}

// The payload travels as std::any, and any_cast needs the exact type, so handlers must name the
// same GameEventObject<int> that was fired. Reading it by value or by reference both work.
TEST_F(GameEventsTest, PayloadReachesEveryHandlerUnchanged) {
    GameEvents ev;
    std::vector<int> seen;
    auto h = MakeEventHandle(
        [&](const std::any& p) { seen.push_back(std::any_cast<GameEventObject<int>>(p).val); });
    ev.RegisterEvent("start_level", h);
    ev.RegisterEvent("start_level", MakeEventHandle([&](const std::any& p) {
                         seen.push_back(std::any_cast<const GameEventObject<int>&>(p).val * 10);
                     }));
    ev.FireEvent("start_level", GameEventObject<int>(12));
    // Handlers run in registration order: 12 from the first, then 12 * 10 from the second.
    EXPECT_EQ(seen, (std::vector<int>{12, 120}));
}

TEST_F(GameEventsTest, ChangesDuringARaiseTakeEffectFromTheNext) {
    auto& events = GameGlobal::Instance().EventManager();
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference. The real id is filled in
    // below, before the event is raised.
    engine::Event<int>::Id second = 0;
    auto first = events.OnLevelChanged.AddListener([&](int) {
        calls.push_back("first");
        events.OnLevelChanged.RemoveListener(second);
        events.OnLevelChanged.AddListener([&](int) { calls.push_back("added"); });
    });
    second = events.OnLevelChanged.AddListener([&](int) { calls.push_back("second"); });
    events.OnLevelChanged.Invoke(2);
    // The second listener was removed during this raise and still ran, while the added one waited.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Without this the first listener would run again and add another one on each raise.
    events.OnLevelChanged.RemoveListener(first);
    calls.clear();
    events.OnLevelChanged.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));

    // The named map behaves the same way.
    GameEvents named;
    int late = 0;
    GameEventHandle adder = MakeEventHandle([&](const std::any&) {
        named.RegisterEvent("e", MakeEventHandle([&](const std::any&) { ++late; }));
    });
    named.RegisterEvent("e", adder);
    named.FireEvent("e");
    EXPECT_EQ(late, 0);
    named.FireEvent("e");
    // The second raise runs the adder again, but the handler it adds now has to wait, so only the
    // one from the first raise counts.
    EXPECT_EQ(late, 1);
}

TEST_F(GameEventsTest, AFailingHandlerIsLoggedAndTheOthersRun) {
    auto& events = GameGlobal::Instance().EventManager();
    engine::Handle<engine::GameObject> gone = engine::GameObject::Create("gone");
    engine::Destroy(gone.Get());
    // The object is really gone only after this frame. From then on, using it through the handle
    // throws, which gives the first listener its failure.
    rt().RunFrame();
    bool after = false;
    events.OnUserDataChange.AddListener([&] { gone->SetActive(true); });
    events.OnUserDataChange.AddListener([&] { after = true; });
    engine::LogCapture capture;
    events.OnUserDataChange.Invoke();
    EXPECT_TRUE(after);
    // The log line carries the event's name, so the failing listener can be traced.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "OnUserDataChange: missing object"));
}

TEST_F(GameEventsTest, NamedEventsTakeTokensOneShotsAndRegistrationsInOneList) {
    // On the heap so that the map can be destroyed before the tokens that came from it.
    auto events = std::make_unique<GameEvents>();
    auto* owner = engine::GameObject::Create("panel");
    std::vector<std::string> heard;
    auto registered = MakeEventHandle([&](const GameEventPayload&) { heard.push_back("registered"); });
    auto token =
        events->Subscribe(owner, "wx_login", [&](const GameEventPayload&) { heard.push_back("token"); });
    events->RegisterEvent("wx_login", registered);
    auto once = events->SubscribeOnce(nullptr, "wx_login", [&](const GameEventPayload& p) {
        heard.push_back("once " + std::to_string(std::any_cast<int>(p)));
    });
    events->FireEvent("wx_login", 1);
    events->FireEvent("wx_login", 2);
    // All three kinds share one list and run in the order they were added. The one-shot sees only
    // payload 1 and is gone by the second raise.
    EXPECT_EQ(heard, (std::vector<std::string>{"token", "registered", "once 1", "token", "registered"}));

    // A token ends its listener; the name stays while a registration is left, and goes with it.
    heard.clear();
    token.Reset();
    // Ending the token leaves the registered handle, so the name must still exist; only the
    // unregister below removes it.
    EXPECT_TRUE(events->HasEvent("wx_login"));
    events->FireEvent("wx_login");
    events->UnregisterEvent("wx_login", registered);
    EXPECT_FALSE(events->HasEvent("wx_login"));
    EXPECT_EQ(heard, (std::vector<std::string>{"registered"}));

    // A failing listener is logged under its name, the rest run; tokens may outlive the map.
    heard.clear();
    engine::LogCapture capture;
    auto failing = events->Subscribe(nullptr, "CHIP_CNT_CHANGE",
                                     [](const GameEventPayload&) { throw std::runtime_error("no chips"); });
    auto after = events->Subscribe(owner, "CHIP_CNT_CHANGE",
                                   [&](const GameEventPayload&) { heard.push_back("after"); });
    events->FireEvent("CHIP_CNT_CHANGE");
    EXPECT_EQ(heard, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "handler of CHIP_CNT_CHANGE failed: no chips"));
    // The tokens still refer to listeners of this map. Resetting them afterwards must do nothing
    // and must not touch the freed map.
    events.reset();
    failing.Reset();
    after.Reset();
}

TEST_F(GameEventsTest, HubIsOneObjectPerProcess) {
    auto& a = GameGlobal::Instance();
    auto& b = GameGlobal::Instance();
    EXPECT_EQ(&a, &b);
    int count = 0;
    // The comparison adds 0 or 1, so this counts the root objects with the hub's name. Two calls
    // to Instance must leave just one.
    for (auto& r : rt().roots())
        count += r->name() == "_gameGlobal";
    EXPECT_EQ(count, 1);
    // The hub's object has to survive scene changes, since its listeners and references span them.
    EXPECT_TRUE(a.proxy->dontDestroyOnLoad);
    engine::LogCapture capture;
    EXPECT_EQ(a.Notify(), nullptr); // the start-up subsystem registers the notifier
}

// Each bus keeps its own handlers, so the same event name on another board's object isn't heard.
TEST_F(GameEventsTest, BoardBusesAreSeparate) {
    auto* a = engine::GameObject::Create("boardA")->AddComponent<EventBus>();
    auto* b = engine::GameObject::Create("boardB")->AddComponent<EventBus>();
    int heard = 0;
    a->RegisterEvent("game_finish", MakeEventHandle([&](const std::any&) { ++heard; }));
    b->FireEvent("game_finish");
    b->FireEvent("tile_right");
    EXPECT_EQ(heard, 0);
    a->FireEvent("game_finish");
    EXPECT_EQ(heard, 1);
}

// The declaration ties a name to its payload type, so Subscribe and Fire agree on the handler's
// arguments. With no type given, the handler takes none.
inline constexpr BusEvent<bool> Judged{"judged"};
inline constexpr BusEvent<> Ended{"ended"};

TEST_F(GameEventsTest, BusEventsCarryTheirDeclaredPayload) {
    auto* bus = engine::GameObject::Create("board")->AddComponent<EventBus>();
    auto* owner = engine::GameObject::Create("bar");
    std::vector<std::string> heard;
    auto judged =
        bus->Subscribe(Judged, owner, [&](bool byTip) { heard.push_back(byTip ? "tip" : "player"); });
    auto ended = bus->Subscribe(Ended, owner, [&] { heard.push_back("ended"); });
    // A listener by name shares the list with the typed ones and gets the raw std::any, whatever
    // its type. With no owner, it isn't tied to the life of an object.
    auto other =
        bus->SubscribeByName("judged", nullptr, [&](const std::any&) { heard.push_back("by name"); });

    bus->Fire(Judged, true);
    bus->Fire(Ended);
    EXPECT_EQ(heard, (std::vector<std::string>{"tip", "by name", "ended"}));

    // A raise by name with another payload fails only the typed handler, with a log line.
    heard.clear();
    engine::LogCapture capture;
    // The typed handler expects a bool and gets a string, so its conversion fails. The listener by
    // name doesn't look at the payload and still runs.
    bus->FireEvent("judged", std::string("yes"));
    EXPECT_EQ(heard, (std::vector<std::string>{"by name"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "handler of judged failed"));

    // Handlers end with their owner, and a token may outlive the bus.
    heard.clear();
    engine::Destroy(owner);
    rt().RunFrame();
    bus->Fire(Judged, false);
    bus->Fire(Ended);
    // Only the listener without an owner is left.
    EXPECT_EQ(heard, (std::vector<std::string>{"by name"}));
    // Its listener already ended with the owner, so this reset has nothing left to remove.
    judged.Reset();
    engine::Destroy(bus->gameObject());
    // The bus goes with its object at the end of this frame. The two resets after it check that a
    // token copes with a bus that no longer exists.
    rt().RunFrame();
    ended.Reset();
    other.Reset();
}

} // namespace
