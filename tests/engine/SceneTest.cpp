#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tests/support/RuntimeFixture.h"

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
