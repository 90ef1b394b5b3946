/*
 * Checks how ParticleManager loads, places, plays and forgets UI effects known by an id. A Play
 * call for an id that is not live fetches a prefab through the loader, puts an instance under the
 * parent, and enters its effect component in particleMap, while a live id is simply played again.
 * The fixture swaps in a fake component that counts calls and a loader that serves prefabs from a
 * map. Setting the gate holds loads back, so a test can act between the request and its result.
 * Objects are really gone after a frame has run, so tests hold handles and call RunFrame before
 * checking for destruction.
 */
#include "game/core/ParticleManager.h"
#include "game/core/SceneObjectUtil.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/assets/PrefabAsset.h"
#include "tests/support/RuntimeFixture.h"

#include <map>
#include <string>

using namespace engine;
using game::ParticleManager;
using game::UIParticleBase;

namespace {

// Stands in for the UI layer's effect component: counts what the manager asks of it.
class FakeParticle : public UIParticleBase {
public:
    int plays = 0, stops = 0, clears = 0, lastLoopCount = -1;
    std::function<void()> lastCallback;
    // Makes both values readable from a prefab's JSON, which is how the "own" prefab sets its Id.
    void Fields(FieldVisitor& v) override {
        v.Field("Id", Id);
        v.Field("AutoClear", AutoClear);
    }
    void Play(int loopCount, std::function<void()> onComplete) override {
        ++plays;
        lastLoopCount = loopCount;
        // Keeps the callback without calling it. The effect "finishes" when a test calls
        // lastCallback, so the test decides the moment.
        lastCallback = std::move(onComplete);
    }
    void Stop() override { ++stops; }
    void Clear() override {
        ++clears;
        Destroy(gameObject());
    }
};

class ParticleManagerTest : public testsupport::RuntimeTest {
protected:
    ParticleManagerTest() {
        RegisterAnimationComponents();
        // The prefabs name their effect component by this type name, so registering the fake under
        // it makes the fake the component that gets created.
        ComponentRegistry::Get().Register<FakeParticle>(ParticleManager::kEffectTypeName);
        parent = GameObject::Create("NextButton");
        effects["fx/star.prefab"] = Effect(true, "");
        effects["fx/own.prefab"] = Effect(true, R"({"Id": "own", "AutoClear": true})");
        effects["fx/empty.prefab"] = Effect(false, "");
        ParticleManager::SetLoader([this](const std::string& path) -> Task<PrefabPtr> {
            // Counted before the gate, so loads is the number of loads begun, not finished. With
            // no gate set nothing suspends here, and the effect is already in the map when Play
            // returns. An unknown path gives a null prefab.
            ++loads;
            if (gate) co_await gate->GetTask();
            auto it = effects.find(path);
            co_return it == effects.end() ? nullptr : it->second;
        });
    }

    // A window file with a particle system, and a ready-made effect component when given its fields.
    static PrefabPtr Effect(bool withSystem, const std::string& particleFields) {
        auto p = std::make_shared<PrefabAsset>();
        p->root.name = "effect";
        PrefabNode child;
        child.name = "sparks";
        if (withSystem)
            child.components.push_back({"ParticleSystem", true, nlohmann::ordered_json::object()});
        // The child is copied into the root, so its components must be added before this. The
        // particle system sits on the child and not on the root, which means the manager has to
        // look below the root to find it.
        p->root.children.push_back(child);
        if (!particleFields.empty())
            p->root.components.push_back(
                {ParticleManager::kEffectTypeName, true, nlohmann::ordered_json::parse(particleFields)});
        return p;
    }

    FakeParticle* LiveEffect(const std::string& id) {
        auto& map = ParticleManager::particleMap();
        auto it = map.find(id);
        // Gives null both for an id that is not in the map and for an entry whose component is not
        // a FakeParticle.
        return it == map.end() ? nullptr : dynamic_cast<FakeParticle*>(it->second.Get());
    }

    GameObject* parent;
    std::map<std::string, PrefabPtr> effects;
    std::optional<TaskSource<>> gate; // holds loads back while set
    int loads = 0;
};

TEST_F(ParticleManagerTest, RegisteredEffectLoadsUnderItsParentAndPlays) {
    // The loop count 2 and the automatic clearing stored here are used by the short Play below,
    // which passes neither.
    ParticleManager::Registry("star", "fx/star.prefab", 2, true);
    bool done = false;
    ParticleManager::Play("star", parent, [&] { done = true; });
    auto* fx = LiveEffect("star");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->gameObject()->parent(), parent);
    EXPECT_EQ(fx->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(fx->transform()->localScale, Vector3::One());
    EXPECT_EQ(fx->Id, "star");
    EXPECT_TRUE(fx->AutoClear);
    EXPECT_EQ(fx->plays, 1);
    EXPECT_EQ(fx->lastLoopCount, 2);
    fx->lastCallback();
    EXPECT_TRUE(done);

    ParticleManager::Play("star", parent, 5, nullptr); // live: replayed, not loaded again
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(fx->plays, 2);
    EXPECT_EQ(fx->lastLoopCount, 5);
}

TEST_F(ParticleManagerTest, UnregisteredShortFormsDoNothing) {
    ParticleManager::Play("nothing", parent, nullptr);
    ParticleManager::Play("nothing", parent, 3, nullptr);
    ParticleManager::Stop("nothing");
    ParticleManager::Clear("nothing");
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(ParticleManager::particleMap().empty());
}

TEST_F(ParticleManagerTest, FullPlayPlacesTheInstance) {
    ParticleManager::Play("a", "fx/star.prefab", parent, nullptr, 1, false, {10, 20, 0}, {2, 2, 1}, 30);
    auto* fx = LiveEffect("a");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->localPosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(fx->transform()->localScale, (Vector3{2, 2, 1}));
    EXPECT_EQ(fx->transform()->localRotationZ, 30);
    EXPECT_FALSE(fx->AutoClear);
    EXPECT_TRUE(ParticleManager::particleDataMap().empty()); // the full form needs no registration
}

TEST_F(ParticleManagerTest, StopKeepsClearForgets) {
    ParticleManager::Play("a", "fx/star.prefab", parent, nullptr, 1, false);
    auto* fx = LiveEffect("a");
    // A handle can still be asked about the object after it is destroyed, which a plain pointer
    // could not.
    Handle<GameObject> obj = fx->gameObject();
    ParticleManager::Stop("a");
    EXPECT_EQ(fx->stops, 1);
    EXPECT_EQ(LiveEffect("a"), fx);
    // Here the effect starts the clearing itself: it must get one Clear and also lose its entry in
    // the map.
    fx->ClearFromManager();
    EXPECT_EQ(fx->clears, 1);
    EXPECT_TRUE(ParticleManager::particleMap().empty());
    rt().RunFrame();
    EXPECT_TRUE(obj.IsDestroyed());
}

TEST_F(ParticleManagerTest, ClearAllEmptiesTheMapAndRemovesTheObjects) {
    ParticleManager::Play("a", "fx/star.prefab", parent, nullptr, 1, false);
    ParticleManager::Play("b", "fx/star.prefab", parent, nullptr, 1, false);
    Handle<GameObject> a = LiveEffect("a")->gameObject(), b = LiveEffect("b")->gameObject();
    ParticleManager::ClearAll();
    EXPECT_TRUE(ParticleManager::particleMap().empty());
    rt().RunFrame();
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_TRUE(b.IsDestroyed());
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(ParticleManagerTest, TemplateComponentKeepsItsOwnIdAndSetting) {
    // Asks for the id "asked" with automatic clearing off, but the prefab carries a component with
    // Id "own" and clearing on. Those win, so the effect is entered under "own" and the lookup of
    // "asked" finds nothing to play.
    ParticleManager::Play("asked", "fx/own.prefab", parent, nullptr, 1, false);
    EXPECT_EQ(LiveEffect("asked"), nullptr);
    auto* fx = LiveEffect("own");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->AutoClear);
    EXPECT_EQ(fx->plays, 0); // the play looks the effect up by the id it was asked for
}

TEST_F(ParticleManagerTest, EffectsThatCannotBeShownLeaveNothing) {
    LogCapture log;
    ParticleManager::Play("a", "fx/empty.prefab", parent, nullptr, 1, false); // no particle system
    ParticleManager::Play("b", "fx/missing.prefab", parent, nullptr, 1, false);
    rt().RunFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no particle system"));
    EXPECT_TRUE(ParticleManager::particleMap().empty());
    EXPECT_EQ(parent->childCount(), 0);
    // An instance might also be left outside the parent, so the roots are searched for the
    // prefab's name "effect" as well.
    for (auto& root : rt().roots())
        EXPECT_EQ(root->name().find("effect"), std::string::npos) << root->name();
}

TEST_F(ParticleManagerTest, SecondLoadOfALiveIdFails) {
    gate.emplace();
    bool first = false, second = false;
    ParticleManager::Play(
        "a", "fx/star.prefab", parent, [&] { first = true; }, 1, false);
    ParticleManager::Play(
        "a", "fx/star.prefab", parent, [&] { second = true; }, 1, false);
    // An id enters the map when its load has finished, so the second Play does not see the first
    // and starts a load of its own.
    EXPECT_EQ(loads, 2);
    LogCapture log;
    gate->SetResult();
    rt().RunFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already playing"));
    auto* fx = LiveEffect("a");
    ASSERT_NE(fx, nullptr);
    // The second load finds "a" taken. It does not play, its callback is dropped and its instance
    // is removed, so the parent ends with one child.
    EXPECT_EQ(fx->plays, 1);
    fx->lastCallback();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(ParticleManagerTest, ParentClosedWhileLoadingGetsNoEffect) {
    gate.emplace();
    ParticleManager::Play("a", "fx/star.prefab", parent, nullptr, 1, false);
    Destroy(parent);
    // The parent has to be gone before the load is released, so this frame must run before
    // SetResult.
    rt().RunFrame();
    gate->SetResult();
    rt().RunFrame();
    EXPECT_TRUE(ParticleManager::particleMap().empty());
    EXPECT_TRUE(rt().roots().empty());
}

TEST_F(ParticleManagerTest, EffectDestroyedElsewhereIsForgotten) {
    ParticleManager::Play("a", "fx/star.prefab", parent, nullptr, 1, false);
    // Goes past the manager, whose map is not told. The next Play must notice that the object is
    // dead and load again instead of replaying it.
    Destroy(LiveEffect("a")->gameObject());
    rt().RunFrame();
    ParticleManager::Play("a", "fx/star.prefab", parent, nullptr, 1, false); // loads afresh
    EXPECT_EQ(loads, 2);
    ASSERT_NE(LiveEffect("a"), nullptr);
    EXPECT_EQ(LiveEffect("a")->plays, 1);
}

// The default loader goes through the game's asset source.
class OneEffectSource : public AssetSource {
public:
    PrefabPtr effect;
    AssetPtr Load(std::string_view path, const std::type_info&) override {
        // Answers this exact path and nothing else, so the test also shows that the loader passes
        // the path on unchanged.
        return path == "Assets/Res/UI/Effect/star.prefab" ? effect : nullptr;
    }
};

// A window taken down by the scene helper takes its effects off the manager with it; an effect
// elsewhere that happens to share an id stays.
TEST_F(ParticleManagerTest, DestroyingAWindowClearsItsEffectsFromTheManager) {
    // The effect hangs under the button, two levels below the window, so the helper has to search
    // the whole tree and not just direct children.
    GameObject* window = GameObject::Create("Window");
    GameObject* button = GameObject::Create("Button", window);
    ParticleManager::Play("a", "fx/star.prefab", button, nullptr, 1, false);
    ParticleManager::Play("b", "fx/star.prefab", parent, nullptr, 1, false);
    auto* inWindow = LiveEffect("a");
    ASSERT_NE(inWindow, nullptr);
    GameObject* stray = GameObject::Create("Stray", window);
    stray->AddComponent<FakeParticle>()->Id = "b"; // not the manager's "b"

    // The stray shares the id "b" but is not the component in the map. Removing entries by id
    // alone would take the live effect under the other parent off the manager.
    game::SceneObjectUtil::DestroyObject(window);
    EXPECT_EQ(inWindow->clears, 1);
    EXPECT_EQ(LiveEffect("a"), nullptr);
    ASSERT_NE(LiveEffect("b"), nullptr);
    EXPECT_EQ(LiveEffect("b")->clears, 0);
    rt().RunFrame();
    EXPECT_EQ(ParticleManager::particleMap().size(), 1u);
}

TEST_F(ParticleManagerTest, DefaultLoaderUsesTheAssetSource) {
    OneEffectSource source;
    source.effect = effects["fx/star.prefab"];
    AssetSource* before = CurrentAssetSource();
    SetAssetSource(&source);
    // A null loader brings back the default one in place of the fixture's.
    ParticleManager::SetLoader(nullptr);
    ParticleManager::Play("a", "Assets/Res/UI/Effect/star.prefab", parent, nullptr, 1, false);
    // The source is a local object, so the earlier one is put back before the test ends. The load
    // has already finished inside Play.
    SetAssetSource(before);
    EXPECT_NE(LiveEffect("a"), nullptr);
}

} // namespace
