#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tests/support/RuntimeFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    std::string tag = "p";
    Handle<GameObject> target;
    Handle<Probe> peer;
    int counter = 0;
    void Fields(FieldVisitor& v) override {
        v.Field("tag", tag);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("counter", counter);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
};

class Thrower : public Component {
public:
    Handle<GameObject> gone;
    void Update() override { gone->SetActive(false); }
};

class SceneTest : public testsupport::RuntimeTest {
protected:
    SceneTest() { journal = &log; }
    ~SceneTest() override { journal = nullptr; }
    std::vector<std::string> log;
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"})); // before AddComponent returns
    rt().RunFrame();
    rt().RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate",
                                             "p:Update", "p:LateUpdate"}));
    log.clear();
    go->SetActive(false);
    rt().RunFrame();
    Destroy(go);
    rt().RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectWakesAtFirstActivation) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>();
    rt().RunFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndIdempotent) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Handle<Probe> h = p;
    Destroy(go);
    Destroy(go);
    EXPECT_FALSE(h.IsDestroyed()); // still readable in the step that destroyed it
    EXPECT_EQ(h->tag, "p");
    rt().RunFrame();
    EXPECT_TRUE(h.IsDestroyed());
    EXPECT_TRUE(h.IsNullOrDestroyed());
    EXPECT_FALSE(h.IsNull());
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_THROW(h->tag, MissingObjectError);
    EXPECT_EQ(GameObject::FindRoot("a"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:OnDestroy"), 1);
}

TEST_F(SceneTest, MissingObjectInUpdateIsLoggedAndLoopGoesOn) {
    auto* victim = GameObject::Create("victim");
    auto* go = GameObject::Create("thrower");
    go->AddComponent<Thrower>()->gone = victim;
    go->AddComponent<Probe>();
    Destroy(victim);
    rt().RunFrame();
    LogCapture capture;
    log.clear();
    rt().RunFrame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing object"));
    EXPECT_EQ(log, (std::vector<std::string>{"p:Update", "p:LateUpdate"}));
}

TEST_F(SceneTest, FindByPathAndSiblings) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", a);
    GameObject::Create("c", root);
    EXPECT_EQ(root->FindChild("a/b"), b);
    EXPECT_EQ(GameObject::Find("root/a/b"), b);
    EXPECT_EQ(b->Path(), "root/a/b");
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("root/a/b"), nullptr); // global find skips inactive objects
    EXPECT_EQ(root->FindChild("a/b"), b);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), a);
    b->SetParent(root);
    EXPECT_EQ(b->parent(), root);
    EXPECT_EQ(a->childCount(), 0);
    root->SetParent(b); // a cycle is refused
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(SceneTest, SetParentKeepsWorldPosition) {
    auto* p1 = GameObject::Create("p1");
    p1->transform()->anchoredPosition = {100, 50};
    auto* p2 = GameObject::Create("p2");
    p2->transform()->anchoredPosition = {-20, 10};
    p2->transform()->localScale = {2, 2, 1};
    auto* c = GameObject::Create("c", p1);
    c->transform()->anchoredPosition = {10, 10};
    auto before = c->transform()->position();
    c->SetParent(p2, true);
    auto after = c->transform()->position();
    EXPECT_NEAR(before.x, after.x, 1e-3);
    EXPECT_NEAR(before.y, after.y, 1e-3);
}

TEST_F(SceneTest, RectFollowsAnchors) {
    auto* canvas = GameObject::Create("canvas");
    canvas->transform()->sizeDelta = {640, 1136};
    auto* panel = GameObject::Create("panel", canvas);
    auto* t = panel->transform();
    t->anchorMin = {0, 0};
    t->anchorMax = {1, 0};
    t->pivot = {0.5f, 0};
    t->sizeDelta = {-40, 200};
    t->anchoredPosition = {0, 30};
    EXPECT_EQ(t->rect().size(), Vector2(600, 200));
    Vector3 p = t->localPosition();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, -1136 / 2.f + 30);
}

TEST_F(SceneTest, WorldMatrixIsTheProductOfTheLocalOnesAtAnyDepth) {
    // Stretched, shifted, scaled and turned levels, deeper than the short chains the walk keeps inline.
    GameObject* parent = GameObject::Create("root");
    parent->transform()->sizeDelta = {640, 1136};
    std::vector<GameObject*> chain{parent};
    for (int i = 0; i < 40; ++i) {
        parent = GameObject::Create("n", parent);
        auto* t = parent->transform();
        t->anchorMin = {0.1f, 0.2f};
        t->anchorMax = {0.9f, 0.7f};
        t->pivot = {0.3f, 0.6f};
        t->sizeDelta = {4, -2};
        t->anchoredPosition = {static_cast<float>(i % 5), -1};
        t->localScale = {i % 2 ? 1.01f : 0.99f, 1, 1};
        t->localRotationZ = i % 3 ? 0.f : 2.f;
        chain.push_back(parent);
    }
    for (size_t depth : {1u, 31u, 32u, 33u, 40u}) {
        SCOPED_TRACE(depth);
        Affine2D expected = chain[depth]->transform()->LocalMatrix();
        for (size_t i = depth; i-- > 0;) expected = chain[i]->transform()->LocalMatrix() * expected;
        Affine2D m = chain[depth]->transform()->WorldMatrix();
        EXPECT_EQ(m.a, expected.a);
        EXPECT_EQ(m.b, expected.b);
        EXPECT_EQ(m.c, expected.c);
        EXPECT_EQ(m.d, expected.d);
        EXPECT_EQ(m.tx, expected.tx);
        EXPECT_EQ(m.ty, expected.ty);
    }
}

TEST_F(SceneTest, InstantiateClonesTreeAndRepointsInnerReferences) {
    auto* outside = GameObject::Create("outside");
    auto* root = GameObject::Create("tpl");
    auto* child = GameObject::Create("child", root);
    child->SetActive(false);
    auto* rp = root->AddComponent<Probe>();
    auto* cp = child->AddComponent<Probe>();
    rp->tag = "root";
    cp->tag = "child";
    rp->target = child;
    rp->peer = cp;
    cp->target = outside;
    rp->counter = 7;
    log.clear();

    GameObject* clone = Instantiate(root);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "tpl(Clone)");
    auto* crp = clone->GetComponent<Probe>();
    GameObject* cchild = clone->FindChild("child");
    ASSERT_NE(cchild, nullptr);
    EXPECT_FALSE(cchild->activeSelf());
    EXPECT_EQ(crp->counter, 7);
    EXPECT_EQ(crp->target.Get(), cchild);
    EXPECT_EQ(crp->peer.Get(), cchild->GetComponent<Probe>());
    EXPECT_EQ(cchild->GetComponent<Probe>()->target.Get(), outside);
    // Only the active part woke, and after all fields were in place.
    EXPECT_EQ(log, (std::vector<std::string>{"root:Awake", "root:OnEnable"}));
}

TEST_F(SceneTest, ComponentsByRegisteredName) {
    ComponentRegistry::Get().Register<Probe>("Probe");
    auto* go = GameObject::Create("a");
    EXPECT_NE(dynamic_cast<Probe*>(go->AddComponent("Probe")), nullptr);
    LogCapture capture;
    EXPECT_EQ(go->AddComponent("NoSuchThing"), nullptr);
    EXPECT_TRUE(capture.Contains("unknown component type"));
}

// Look-ups by type, including an interface that is not a component, as the lists of components change.
class ISized {
public:
    virtual ~ISized() = default;
    virtual int size() const = 0;
};
class Sized : public Component, public ISized {
public:
    int size() const override { return 1; }
};
class Wide : public Sized {
public:
    int size() const override { return 2; }
};
class Plain : public Component {};
// Looks up a sibling while its object is destroyed.
class Peeker : public Component {
public:
    std::function<void(Plain*)> report;
    ~Peeker() override {
        if (report) report(gameObject()->GetComponent<Plain>());
    }
};

TEST_F(SceneTest, LookUpsByTypeFollowTheListOfComponents) {
    auto* go = GameObject::Create("a");
    EXPECT_EQ(go->GetComponent<ISized>(), nullptr);
    auto* wide = go->AddComponent<Wide>();
    ASSERT_EQ(go->GetComponent<ISized>(), static_cast<ISized*>(wide)) << "found after the add, as the interface";
    EXPECT_EQ(go->GetComponent<ISized>()->size(), 2);
    EXPECT_EQ(go->GetComponent<Sized>(), wide);
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
    auto* sized = go->AddComponent<Sized>();
    EXPECT_EQ(go->GetComponents<ISized>(), (std::vector<ISized*>{wide, sized}));

    // A walk sees the components present when it began, though its step adds one.
    int steps = 0;
    go->ForEachComponent<Sized>([&](Sized*, Component*) {
        if (++steps == 1) go->AddComponent<Wide>();
    });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(go->GetComponents<Sized>().size(), 3u);

    // Destroyed: skipped by GetComponent at once, gone from the list at the frame's end.
    Destroy(wide);
    EXPECT_EQ(go->GetComponent<Sized>(), sized);
    EXPECT_EQ(go->GetComponents<Sized>().size(), 3u);
    rt().RunFrame();
    EXPECT_EQ(go->GetComponents<Sized>().size(), 2u);
    EXPECT_EQ(go->GetComponent<ISized>(), static_cast<ISized*>(sized));

    // A clone answers with its own components.
    GameObject* clone = Instantiate(go);
    ASSERT_NE(clone->GetComponent<Sized>(), nullptr);
    EXPECT_NE(clone->GetComponent<Sized>(), sized);
    EXPECT_EQ(clone->GetComponent<Sized>()->gameObject(), clone);

    // While an object is destroyed, a look-up never answers a component already gone.
    auto* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Plain>();
    int looks = 0;
    Plain* seen = nullptr;
    doomed->AddComponent<Peeker>()->report = [&](Plain* p) {
        ++looks;
        seen = p;
    };
    ASSERT_NE(doomed->GetComponent<Plain>(), nullptr);
    Destroy(doomed);
    rt().RunFrame();
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(seen, nullptr);
}

class Ordered : public Component {
public:
    int order = 0;
    std::string name;
    int ExecutionOrder() const override { return order; }
    void Update() override { journal->push_back(name); }
};

TEST_F(SceneTest, ExecutionOrderDecidesUpdateOrder) {
    auto add = [](const char* n, int order) {
        auto* c = GameObject::Create(n)->AddComponent<Ordered>();
        c->name = n;
        c->order = order;
    };
    add("normal1", 0);
    add("late", 100);
    add("early", -100);
    add("normal2", 0);
    rt().RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "normal1", "normal2", "late"}));
}

} // namespace
