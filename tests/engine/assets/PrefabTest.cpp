/*
 * Follows window files in JSON through their whole life: text is parsed into a prefab, the prefab
 * is instantiated as a tree of objects, and the tree is written back as JSON. Probe declares
 * fields of many kinds in one Fields method that serves both reading and writing, and its Awake
 * reports to the running test through a global pointer. Errors differ in reach: a malformed
 * structure refuses the whole file, a field of the wrong type ends the fields of its component,
 * and a reference that finds nothing leaves that one field empty.
 */
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/assets/FolderAssetSource.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/PrefabAsset.h"
#include "tests/engine/assets/AssetTestSupport.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// The values run from 0 without gaps, matching the positions in the name list that Probe hands to
// v.Enum. A new value needs its name at the same position there.
enum class ProbeMode { Idle = 0, Busy = 1, Done = 2 };

// A second component type, so that references to a particular component can be tested, including
// one that names a component of another kind.
class ProbeButton : public Component {
public:
    int clicks = 0;
    void Fields(FieldVisitor& v) override { v.Field("clicks", clicks); }
};

// What a probe saw when it woke, so tests can tell fields and references were in place by then.
struct WakeRecord {
    std::string node;
    bool targetSet;
    int count;
};
// Instantiate creates the probes, so a test cannot hand them a place to record to. This global
// points at the running fixture's vector without owning it, and while it is null Awake records
// nothing.
std::vector<WakeRecord>* wakes = nullptr;

class Probe : public Component {
public:
    // Tests rely on these defaults: they tell a field that was never reached from one that was
    // read, and the lean writer leaves out fields that still hold them. Changing one means
    // changing the expectations too.
    int count = 1;
    float ratio = 0.5f;
    std::string label = "none";
    Vector2 offset{0, 0};
    Vector3 axis{0, 0, 0};
    Color tint = Color::White();
    ProbeMode mode = ProbeMode::Idle;
    bool flag = false;
    int64_t big = 0;
    std::vector<int> ids;
    std::vector<std::string> tags;
    Handle<GameObject> target;
    Handle<ProbeButton> button;
    Handle<RectTransform> rectRef;
    std::vector<Handle<GameObject>> list;
    std::shared_ptr<Sprite> icon;
    std::vector<std::shared_ptr<Texture>> pictures;

    // The strings are the JSON member names. Their order here is the order in which the writer
    // emits them, and a test pins it, whereas the reader follows the order of the document.
    void Fields(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("ratio", ratio);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("axis", axis);
        v.Field("tint", tint);
        v.Enum("mode", mode, {"Idle", "Busy", "Done"});
        v.Field("flag", flag);
        v.Field("big", big);
        v.Field("ids", ids);
        v.Field("tags", tags);
        v.Field("target", target);
        v.Field("button", button);
        v.Field("rectRef", rectRef);
        v.Field("list", list);
        v.Field("icon", icon);
        v.Field("pictures", pictures);
    }
    void Awake() override {
        // Copies the values at the moment of waking, so anything filled in later would show up as
        // a missing target or the default count of 1.
        if (wakes) wakes->push_back({gameObject()->name(), target.IsAlive(), count});
    }
};

class PrefabTest : public assetstest::ProjectTest {
protected:
    PrefabTest() {
        // Files name components by these strings, not by their class names, and the types must be
        // registered before a prefab that uses them is instantiated. The constructor runs for
        // every test, so the same names are registered again and again.
        ComponentRegistry::Get().Register<Probe>("AssetProbe");
        ComponentRegistry::Get().Register<ProbeButton>("AssetProbeButton");
        wakes = &woke;
        WritePng("Assets/Res/UI/Common/dot.png", 3, 2, 10, 20, 30);
        source = UseFolderAssets(project());
    }
    // The vector is a member and goes away with the fixture. If the pointer were left set, a probe
    // waking later would write into a destroyed vector.
    ~PrefabTest() override { wakes = nullptr; }

    // The text is passed in directly, and the path is what the error messages are expected to
    // name.
    PrefabPtr Parse(const std::string& text) { return PrefabAsset::Parse(text, "Assets/Res/UI/Test.prefab"); }

    std::vector<WakeRecord> woke;
    FolderAssetSource* source = nullptr;
};

// Node paths are relative to the root of the prefab, and an empty path means the root itself. The
// probe sits on the root and refers to nodes described further down, so references can be resolved
// only once the tree is built. The value of big, 5000000000, does not fit in 32 bits.
const char* kPanel = R"({
  "name": "Panel",
  "layer": 5,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [-20, -40],
           "anchoredPosition": [3, 4, 7], "scale": [2, 2, 1], "rotation": 90},
  "components": [{"type": "AssetProbe", "fields": {
      "count": 7, "ratio": 0.25, "label": "成语填字", "offset": [3, 4], "axis": [1, 2, 3],
      "tint": "#FF800080", "mode": 2, "flag": true, "big": 5000000000, "ids": [4, 5], "tags": ["a", "b"],
      "target": {"node": "Body/Title"},
      "button": {"node": "Body/Ok", "component": "AssetProbeButton"},
      "rectRef": {"node": "Body"},
      "list": [{"node": ""}, null, {"node": "Body/Ok"}],
      "icon": {"asset": "Assets/Res/UI/Common/dot.png"},
      "pictures": [{"asset": "Assets/Res/UI/Common/dot.png"}, null]}}],
  "children": [
    {"name": "Body", "rect": {"anchoredPosition": [10, -20]}, "children": [
      {"name": "Title", "active": false},
      {"name": "Ok", "components": [{"type": "AssetProbeButton", "enabled": false, "fields": {"clicks": 3}}]}]}]
})";

TEST_F(PrefabTest, InstanceCarriesTreeRectsFieldsAndReferences) {
    auto prefab = Parse(kPanel);
    ASSERT_TRUE(prefab);
    GameObject* root = Instantiate(*prefab);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Panel(Clone)");
    EXPECT_EQ(root->layer, 5);

    RectTransform* t = root->transform();
    EXPECT_EQ(t->anchorMin, Vector2(0, 0));
    EXPECT_EQ(t->anchorMax, Vector2(1, 1));
    EXPECT_EQ(t->pivot, Vector2(0, 1));
    EXPECT_EQ(t->sizeDelta, Vector2(-20, -40));
    // The file gives three values, [3, 4, 7]: the first two land in anchoredPosition and the third
    // in positionZ.
    EXPECT_EQ(t->anchoredPosition, Vector2(3, 4));
    EXPECT_EQ(t->positionZ, 7);
    EXPECT_EQ(t->localScale, Vector3(2, 2, 1));
    EXPECT_EQ(t->localRotationZ, 90);

    GameObject* body = root->FindChild("Body");
    GameObject* title = root->FindChild("Body/Title");
    GameObject* ok = root->FindChild("Body/Ok");
    ASSERT_TRUE(body && title && ok);
    EXPECT_EQ(body->transform()->anchoredPosition, Vector2(10, -20));
    EXPECT_EQ(body->transform()->sizeDelta, Vector2(100, 100)); // untouched defaults stay
    EXPECT_FALSE(title->activeSelf());

    auto* p = root->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->ratio, 0.25f);
    EXPECT_EQ(p->label, "成语填字");
    EXPECT_EQ(p->offset, Vector2(3, 4));
    EXPECT_EQ(p->axis, Vector3(1, 2, 3));
    // The hex digits are red, green, blue, alpha. In #FF800080 green and alpha are both 80, which
    // is 128 of 255.
    EXPECT_FLOAT_EQ(p->tint.g, 128 / 255.f);
    EXPECT_FLOAT_EQ(p->tint.a, 128 / 255.f);
    EXPECT_EQ(p->mode, ProbeMode::Done);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->big, 5000000000);
    EXPECT_EQ(p->ids, (std::vector<int>{4, 5}));
    EXPECT_EQ(p->tags, (std::vector<std::string>{"a", "b"}));

    EXPECT_EQ(p->target.Get(), title);
    auto* okButton = ok->GetComponent<ProbeButton>();
    ASSERT_TRUE(okButton);
    EXPECT_EQ(p->button.Get(), okButton);
    EXPECT_EQ(okButton->clicks, 3);
    EXPECT_FALSE(okButton->enabled());
    EXPECT_EQ(p->rectRef.Get(), body->transform()); // a bare node reference picks the node's component
    // The null in the middle keeps its place as an empty entry, so the positions of the list match
    // those in the file.
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_EQ(p->list[0].Get(), root);
    EXPECT_TRUE(p->list[1].IsNull());
    EXPECT_EQ(p->list[2].Get(), ok);

    ASSERT_TRUE(p->icon);
    EXPECT_EQ(p->icon->path, "Assets/Res/UI/Common/dot.png");
    EXPECT_EQ(p->icon->rect.width, 3);
    ASSERT_EQ(p->pictures.size(), 2u);
    // The sprite's texture and the texture loaded by path are the same object, even though the
    // fields ask for different kinds of asset.
    EXPECT_EQ(p->pictures[0], p->icon->texture); // one load per path, shared
    EXPECT_FALSE(p->pictures[1]);

    // Awake ran before Instantiate returned, with fields and references already in place.
    ASSERT_EQ(woke.size(), 1u);
    EXPECT_EQ(woke[0].node, "Panel(Clone)");
    EXPECT_TRUE(woke[0].targetSet);
    EXPECT_EQ(woke[0].count, 7);
}

TEST_F(PrefabTest, ReferencesLandInTheirOwnInstance) {
    auto prefab = Parse(kPanel);
    ASSERT_TRUE(prefab);
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* a = Instantiate(*prefab, parent);
    GameObject* b = Instantiate(*prefab, parent);
    EXPECT_EQ(a->parent(), parent);
    // The first instance takes index 0 under the parent, so the second one follows it at 1.
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // Both instances come from one prefab and hang under one parent, so a reference stored in the
    // prefab or looked up from the parent would give both probes the same target.
    EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), a->FindChild("Body/Title"));
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), b->FindChild("Body/Title"));
    EXPECT_EQ(b->GetComponent<Probe>()->button.Get(), b->FindChild("Body/Ok")->GetComponent<ProbeButton>());
}

TEST_F(PrefabTest, DumpReadsBackToTheSameTree) {
    auto prefab = Parse(kPanel);
    ASSERT_TRUE(prefab);
    GameObject* first = Instantiate(*prefab);
    Json dump = PrefabToJson(*first);
    // Comparing text rather than values also checks the order of members, which ordered_json keeps
    // as they were inserted.
    const std::string text = dump.dump();
    EXPECT_NE(text.find("成语填字"), std::string::npos); // non-ASCII written as it is
    EXPECT_NE(text.find("\"ratio\":0.25,"), std::string::npos);
    EXPECT_NE(text.find("{\"node\":\"Body/Ok\",\"component\":\"AssetProbeButton\"}"), std::string::npos);

    auto again = Parse(text);
    ASSERT_TRUE(again);
    GameObject* second = Instantiate(*again);
    Json redump = PrefabToJson(*second);
    // The dump already carries the name Panel(Clone), and the second instantiation appends the
    // suffix again. The name is then put back, since it is the one difference allowed.
    EXPECT_EQ(redump["name"], "Panel(Clone)(Clone)");
    redump["name"] = dump["name"];
    EXPECT_EQ(redump.dump(), text);
}

TEST_F(PrefabTest, WriterEmitsFieldsInDeclarationOrder) {
    GameObject* go = GameObject::Create("w");
    auto* p = go->AddComponent<Probe>();
    p->tint = Color(0.1f, 0.2f, 0.3f, 1);
    // Called directly like this, the writer emits fields that still hold their defaults as well.
    // The second argument is the root from which node paths are written.
    Json j = JsonFieldWriter::Write(*p, go);
    std::vector<std::string> names;
    for (auto& [k, v] : j.items())
        names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"count", "ratio", "label", "offset", "axis", "tint", "mode",
                                               "flag", "big", "ids", "tags", "target", "button", "rectRef",
                                               "list", "icon", "pictures"}));
    // 0.1 * 255 is 25.5, so this colour has no exact hex form and is written as an array of
    // numbers instead. The floats appear in their short form, 0.1, not as the longer double
    // nearest to the float.
    EXPECT_EQ(j["tint"].dump(), "[0.1,0.2,0.3,1.0]");
    EXPECT_TRUE(j["target"].is_null());
}

TEST_F(PrefabTest, ReferenceOutsideTheDumpedTreeIsWrittenAsNull) {
    GameObject* outside = GameObject::Create("elsewhere");
    GameObject* go = GameObject::Create("w");
    auto* p = go->AddComponent<Probe>();
    // The target is alive, but no path leads to it from go, so there is nothing that a reader
    // could resolve.
    p->target = outside;
    EXPECT_TRUE(JsonFieldWriter::Write(*p, go)["target"].is_null());
}

TEST_F(PrefabTest, UnknownComponentTypeIsSkippedAndTheRestLoads) {
    auto prefab = Parse(R"({"name": "W", "components": [{"type": "NoSuchWidget", "fields": {"x": 1}},
        {"type": "AssetProbe", "fields": {"count": 3}}], "children": [{"name": "C"}]})");
    ASSERT_TRUE(prefab);
    // The capture starts after parsing, so the error must come from Instantiate. Parse accepts a
    // type name that it does not know.
    LogCapture log;
    GameObject* root = Instantiate(*prefab);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchWidget"));
    ASSERT_TRUE(root->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponent<Probe>()->count, 3);
    EXPECT_TRUE(root->FindChild("C"));
}

TEST_F(PrefabTest, InactiveRootWakesOnlyWhenActivated) {
    auto prefab = Parse(R"({"name": "W", "active": false, "components": [{"type": "AssetProbe"}]})");
    ASSERT_TRUE(prefab);
    GameObject* root = Instantiate(*prefab);
    EXPECT_FALSE(root->activeSelf());
    // Fields are filled in during Instantiate, but waking waits until the object becomes active.
    EXPECT_TRUE(woke.empty());
    root->SetActive(true);
    EXPECT_EQ(woke.size(), 1u);
}

TEST_F(PrefabTest, MalformedFilesYieldNothing) {
    // Each of the 300 levels opens an object and an array, so with the innermost object the depth
    // is 601. The brackets balance, which leaves the depth as the reason for refusal.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += R"({"name":"n","children":[)";
    deep += "{}";
    for (int i = 0; i < 300; ++i)
        deep += "]}";
    // Parse judges the structure of the whole file, so a bad rect in a child refuses the parent
    // too. Layers must lie between 0 and 31 or match a name exactly: "Ui" is refused although "UI"
    // exists. Field values are not covered here, because they are judged at instantiation.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", R"({"name": "W", )"},
        {"not an object", R"(["W"])"},
        {"name not a string", R"({"name": 5})"},
        {"active not a boolean", R"({"name": "W", "active": 1})"},
        {"negative layer", R"({"name": "W", "layer": -1})"},
        {"layer past 31", R"({"name": "W", "layer": 32})"},
        {"unknown layer name", R"({"name": "W", "layer": "Ui"})"},
        {"children not an array", R"({"name": "W", "children": {}})"},
        {"child not an object", R"({"name": "W", "children": [3]})"},
        {"component without type", R"({"name": "W", "components": [{"fields": {}}]})"},
        {"fields not an object", R"({"name": "W", "components": [{"type": "AssetProbe", "fields": []}]})"},
        {"bad rect vector", R"({"name": "W", "rect": {"pivot": [1]}})"},
        {"bad rect in a child", R"({"name": "W", "children": [{"name": "C", "rect": {"rotation": "x"}}]})"},
        {"nested too deeply", deep},
    };
    for (auto& [what, text] : cases) {
        LogCapture log;
        EXPECT_FALSE(Parse(text)) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets/Res/UI/Test.prefab")) << what;
    }
}

TEST_F(PrefabTest, LayersByNameOrNumberReadTheSameTable) {
    auto named = Parse(R"({"name": "W", "layer": "UI", "children": [{"name": "C", "layer": 5}]})");
    ASSERT_TRUE(named);
    // Looks at the parsed prefab itself, so the name has been turned into a number before anything
    // is instantiated.
    EXPECT_EQ(named->root.layer, layers::UI);
    EXPECT_EQ(named->root.children[0].layer, layers::UI);
}

TEST_F(PrefabTest, MalformedFileLoadsAsNoneThroughTheSource) {
    Write("Assets/Res/UI/Broken.prefab", "{\"name\": ");
    LogCapture log;
    EXPECT_FALSE(LoadAsset<PrefabAsset>("Assets/Res/UI/Broken.prefab"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets/Res/UI/Broken.prefab"));
}

TEST_F(PrefabTest, LoadedThroughTheSourceAndNamedAfterItsRootNode) {
    Write("Assets/Res/UI/Home.prefab", R"({"name": "HomeRoot", "components": [{"type": "AssetProbe"}]})");
    auto prefab = LoadAsset<PrefabAsset>("Assets/Res/UI/Home.prefab");
    ASSERT_TRUE(prefab);
    // Two names are in play: the asset is called after its file, Home, while the instance takes
    // the name of the root node, HomeRoot.
    EXPECT_EQ(prefab->name, "Home");
    EXPECT_EQ(LoadAsset<PrefabAsset>("Assets/Res/UI/Home.prefab"), prefab);
    EXPECT_EQ(Instantiate(*prefab)->name(), "HomeRoot(Clone)");
}

// ---- field values, read straight through the JSON field reader

struct FieldCase {
    const char* what;
    const char* fields;
    bool complete; // false: a member of the wrong type ended the populate
    // Runs whether or not the populate finished, so a case can check what was kept before the stop
    // and what stayed untouched after it.
    std::function<void(const Probe&)> check;
};

class PrefabFieldsTest : public PrefabTest {
protected:
    // Fills a probe from JSON without a prefab around it. The probe's own object is the root, so
    // "Child" in a reference means a child of that object, and the word test is the prefix
    // expected in the messages. The result is false when a value of the wrong type stopped the
    // reading early.
    bool Read(Probe& p, const char* fields) {
        JsonFieldContext ctx;
        ctx.root = p.gameObject();
        ctx.where = "test";
        const Json j = Json::parse(fields);
        JsonFieldReader reader(j, ctx);
        return reader.Populate(p);
    }
};

TEST_F(PrefabFieldsTest, ValuesAndWrongTypes) {
    // Limits are tried at their edges: -2147483648 is the lowest int and is read, 2147483648 is
    // one past the highest and is refused. A vector or list with one bad element is dropped whole,
    // so [1, "2", 3] leaves the axis at zero instead of half filled.
    const std::vector<FieldCase> cases = {
        {"missing members keep defaults", R"({})", true,
         [](const Probe& p) {
             EXPECT_EQ(p.count, 1);
             EXPECT_EQ(p.label, "none");
         }},
        {"later duplicate wins", R"({"count": 1, "count": 2})", true,
         [](const Probe& p) { EXPECT_EQ(p.count, 2); }},
        {"cut follows document order, not declaration order",
         R"({"label": "x", "count": "nine", "ratio": 2})", false,
         [](const Probe& p) {
             // In declaration order count would come first and its bad value would leave the label
             // at "none". The label was read, so the document sets the order, and ratio, which
             // follows the bad member, keeps 0.5.
             EXPECT_EQ(p.label, "x");
             EXPECT_EQ(p.count, 1);
             EXPECT_FLOAT_EQ(p.ratio, 0.5f);
         }},
        {"unknown member is passed over", R"({"nosuch": 1, "count": 4})", true,
         [](const Probe& p) { EXPECT_EQ(p.count, 4); }},
        {"int beyond 32 bits", R"({"count": 2147483648})", false,
         [](const Probe& p) { EXPECT_EQ(p.count, 1); }},
        {"int from a fraction", R"({"count": 1.5})", false, [](const Probe& p) { EXPECT_EQ(p.count, 1); }},
        {"int at its lowest", R"({"count": -2147483648})", true,
         [](const Probe& p) { EXPECT_EQ(p.count, INT32_MIN); }},
        {"float from a whole number", R"({"ratio": 3})", true,
         [](const Probe& p) { EXPECT_EQ(p.ratio, 3.f); }},
        {"float beyond float range", R"({"ratio": 1e300})", false,
         [](const Probe& p) { EXPECT_EQ(p.ratio, 0.5f); }},
        {"bool from a number", R"({"flag": 1})", false, [](const Probe& p) { EXPECT_FALSE(p.flag); }},
        {"colour from three floats", R"({"tint": [0.25, 0.5, 0.75]})", true,
         [](const Probe& p) { EXPECT_EQ(p.tint, Color(0.25f, 0.5f, 0.75f, 1)); }},
        {"colour from #RRGGBB", R"({"tint": "#00ff00"})", true,
         [](const Probe& p) { EXPECT_EQ(p.tint, Color(0, 1, 0, 1)); }},
        {"colour with a bad digit", R"({"tint": "#00gg00"})", false,
         [](const Probe& p) { EXPECT_EQ(p.tint, Color::White()); }},
        {"colour of the wrong length", R"({"tint": "#fff"})", false, [](const Probe&) {}},
        {"vector2 with one value", R"({"offset": [1]})", false, [](const Probe&) {}},
        {"vector3 from two values", R"({"axis": [5, 6]})", true,
         [](const Probe& p) { EXPECT_EQ(p.axis, Vector3(5, 6, 0)); }},
        {"vector with a string in it", R"({"axis": [1, "2", 3]})", false,
         [](const Probe& p) { EXPECT_EQ(p.axis, Vector3(0, 0, 0)); }},
        {"enum as a number", R"({"mode": 1})", true,
         [](const Probe& p) { EXPECT_EQ(p.mode, ProbeMode::Busy); }},
        {"int list with a string", R"({"ids": [1, "2"]})", false,
         [](const Probe& p) { EXPECT_TRUE(p.ids.empty()); }},
        {"reference given as a bare string", R"({"target": "Child"})", false,
         [](const Probe& p) { EXPECT_TRUE(p.target.IsNull()); }},
        {"reference with an unknown member", R"({"target": {"node": "Child", "x": 1}})", false,
         [](const Probe&) {}},
        {"asset given as a bare string", R"({"icon": "Assets/Res/UI/Common/dot.png"})", false,
         [](const Probe& p) { EXPECT_FALSE(p.icon); }},
    };
    for (auto& c : cases) {
        GameObject* go = GameObject::Create("Holder");
        // The child exists so that the malformed references to "Child" fail by their form and not
        // because the node is missing.
        GameObject::Create("Child", go);
        auto* p = go->AddComponent<Probe>();
        LogCapture log;
        EXPECT_EQ(Read(*p, c.fields), c.complete) << c.what;
        if (!c.complete) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "test: field")) << c.what;
        }
        c.check(*p);
    }
}

TEST_F(PrefabFieldsTest, UnresolvedReferencesAreLoggedAndLeaveTheFieldEmpty) {
    // These values have the right form but lead nowhere. In the third case the empty path finds
    // the holder, which does carry an AssetProbe, but the field wants a ProbeButton. The count
    // placed after each reference shows whether reading went on.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no such node", R"({"target": {"node": "Missing"}, "count": 2})"},
        {"no such component",
         R"({"button": {"node": "Child", "component": "AssetProbeButton"}, "count": 2})"},
        {"component of another kind", R"({"button": {"node": "", "component": "AssetProbe"}, "count": 2})"},
        {"missing asset", R"({"icon": {"asset": "Assets/Res/UI/Common/gone.png"}, "count": 2})"},
    };
    for (auto& [what, fields] : cases) {
        GameObject* go = GameObject::Create("Holder");
        GameObject::Create("Child", go);
        auto* p = go->AddComponent<Probe>();
        LogCapture log;
        EXPECT_TRUE(Read(*p, fields)) << what; // not a type error: the populate goes on
        EXPECT_TRUE(log.Contains(LogLevel::Error, "test: field")) << what;
        EXPECT_TRUE(p->target.IsNull() && p->button.IsNull() && !p->icon) << what;
        EXPECT_EQ(p->count, 2) << what;
    }
}

TEST_F(PrefabFieldsTest, WrongTypeInAWindowFileKeepsEarlierFieldsAndOtherComponents) {
    auto prefab = Parse(R"({"name": "W",
        "components": [{"type": "AssetProbe", "fields": {"count": 9, "label": 5, "ratio": 0.75}},
                       {"type": "AssetProbeButton", "fields": {"clicks": 2}}],
        "children": [{"name": "C", "components": [{"type": "AssetProbe", "fields": {"count": 4}}]}]})");
    ASSERT_TRUE(prefab);
    LogCapture log;
    GameObject* root = Instantiate(*prefab);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'label'"));
    auto* p = root->GetComponent<Probe>();
    // The count of 9 comes before the bad label and is kept. The ratio of 0.75 comes after it and
    // is not read, so 0.5 remains. The button beside it and the probe in the child are filled as
    // usual.
    EXPECT_EQ(p->count, 9);
    EXPECT_FLOAT_EQ(p->ratio, 0.5f);
    EXPECT_EQ(p->label, "none");
    EXPECT_EQ(root->GetComponent<ProbeButton>()->clicks, 2);
    EXPECT_EQ(root->FindChild("C")->GetComponent<Probe>()->count, 4);
}

} // namespace

// Instantiates its template under itself when it wakes, as boards and effects do with theirs.
class Spawner : public Component {
public:
    PrefabPtr spawn;
    void Fields(FieldVisitor& v) override { v.Field("spawn", spawn); }
    void Awake() override {
        // For an active object this runs inside the Instantiate call that created it, so a
        // template that leads back to itself would recurse without end if Instantiate did not
        // refuse it. The result is ignored, and after a refusal the object simply has no child.
        if (spawn) Instantiate(*spawn, gameObject());
    }
};

TEST_F(PrefabTest, TemplateCyclesAreRefusedAndTheRestLoads) {
    ComponentRegistry::Get().Register<Spawner>("AssetSpawner");
    // Builds a file with one spawner. An empty spawn gives empty fields, so the pointer stays null
    // and the chain of instances ends there.
    auto spawnerOf = [](const std::string& name, const std::string& spawn) {
        std::string fields =
            spawn.empty() ? "{}" : R"({"spawn": {"asset": "Assets/Res/UI/)" + spawn + R"(.prefab"}})";
        return R"({"name": ")" + name + R"(", "components": [{"type": "AssetSpawner", "fields": )" + fields +
               "}]}";
    };
    Write("Assets/Res/UI/Self.prefab", spawnerOf("Self", "Self"));
    Write("Assets/Res/UI/Ping.prefab", spawnerOf("Ping", "Pong"));
    Write("Assets/Res/UI/Pong.prefab", spawnerOf("Pong", "Ping"));
    Write("Assets/Res/UI/Outer.prefab", spawnerOf("Outer", "Inner"));
    Write("Assets/Res/UI/Inner.prefab", spawnerOf("Inner", ""));

    struct Case {
        const char* file;
        int depth; // objects in the chain of instances, the first one included
        // The chain of paths expected in the error, or null where the nesting is legitimate and no
        // error may be logged.
        const char* refused;
    };
    // Self is refused at its first spawn, leaving one object. Ping spawns Pong, whose attempt to
    // spawn Ping is refused, leaving two. Outer and Inner also give two, which shows that plain
    // nesting is not taken for a cycle.
    for (const Case& c :
         {Case{"Self", 1, "Self.prefab -> Assets/Res/UI/Self.prefab"},
          Case{"Ping", 2, "Ping.prefab -> Assets/Res/UI/Pong.prefab -> Assets/Res/UI/Ping.prefab"},
          Case{"Outer", 2, nullptr}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        auto prefab = LoadAsset<PrefabAsset>(std::string("Assets/Res/UI/") + c.file + ".prefab");
        ASSERT_TRUE(prefab);
        GameObject* go = Instantiate(*prefab);
        int depth = 0;
        // A spawner adds at most one child here, so following the first child visits the whole
        // chain.
        for (GameObject* at = go; at; at = at->childCount() ? at->GetChild(0) : nullptr)
            ++depth;
        EXPECT_EQ(depth, c.depth);
        if (c.refused) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "is a template of itself"));
            EXPECT_TRUE(log.Contains(c.refused)) << log.messages().back().text;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
    }
}

TEST_F(PrefabTest, EnumsReadByNameOrNumber) {
    struct Case {
        // JSON text pasted into the file as it stands, so names carry their own quotes and numbers
        // do not.
        const char* value;
        bool read;
        ProbeMode mode;
    };
    // Names must match in case, so "busy" is refused while "Busy" is read, and a number must be
    // whole, so 1.5 is refused.
    for (const Case& c : {Case{"\"Busy\"", true, ProbeMode::Busy}, Case{"2", true, ProbeMode::Done},
                          Case{"\"busy\"", false, ProbeMode::Idle}, Case{"1.5", false, ProbeMode::Idle}}) {
        SCOPED_TRACE(c.value);
        LogCapture log;
        auto prefab =
            Parse(std::string(R"({"name": "E", "components": [{"type": "AssetProbe", "fields": {"mode": )") +
                  c.value + R"(, "count": 4}}]})");
        ASSERT_TRUE(prefab);
        auto* probe = Instantiate(*prefab)->GetComponent<Probe>();
        EXPECT_EQ(probe->mode, c.mode);
        EXPECT_EQ(probe->count, c.read ? 4 : 1); // a wrong member ends the fields
        // Compares two booleans: the message must appear for a refused value and must be absent
        // for an accepted one.
        EXPECT_EQ(log.Contains(LogLevel::Error, "one of its value names"), !c.read);
    }
}

// The writer's form: defaults left out, enums by name, exact colours in hex, number arrays on one
// line however long, blocks broken only where a line would be too long.
TEST_F(PrefabTest, WriterLeavesOutDefaultsAndKeepsArraysOnOneLine) {
    // The 40 multiples of 7 run from 0 to 273 and make a line of 181 characters with their
    // separators, long enough that the array would be broken if its length counted.
    std::string ids;
    for (int i = 0; i < 40; ++i)
        ids += (i ? ", " : "") + std::to_string(i * 7);
    // Several values here repeat the defaults on purpose: active, anchorMax, scale, enabled and
    // the count of 1. They must vanish from the lean text, while anchorMin stays because [0, 0]
    // differs from its default.
    auto prefab = Parse(R"({"name": "Card", "active": true, "layer": 5,
        "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 80], "scale": [1, 1, 1]},
        "components": [{"type": "AssetProbe", "enabled": true, "fields": {"count": 1, "ratio": 0.25,
            "label": "卡片", "tint": "#FF8000", "mode": 1, "ids": [)" +
                        ids + R"(],
            "target": {"node": "Body"}}},
          {"type": "AssetProbeButton", "enabled": false}],
        "children": [{"name": "Body", "active": false, "rect": {"anchoredPosition": [0, -12.5]}}]})");
    ASSERT_TRUE(prefab);
    GameObject* go = Instantiate(*prefab);
    Json lean = PrefabToJson(*go);
    // Instantiate added (Clone) to the name, so it is put back before the text is compared.
    lean["name"] = "Card";
    // The comparison is exact, down to indentation and the final newline. The mode given as 1
    // comes back as "Busy", and short objects such as the button and the child stay on one line
    // while the probe is broken up.
    EXPECT_EQ(WindowFileText(lean), R"({
  "name": "Card",
  "layer": 5,
  "rect": {"anchorMin": [0, 0], "sizeDelta": [200, 80]},
  "components": [
    {
      "type": "AssetProbe",
      "fields": {
        "ratio": 0.25,
        "label": "卡片",
        "tint": "#FF8000",
        "mode": "Busy",
        "ids": [)" + ids + R"(],
        "target": {"node": "Body"}
      }
    },
    {"type": "AssetProbeButton", "enabled": false}
  ],
  "children": [{"name": "Body", "active": false, "rect": {"anchoredPosition": [0, -12.5]}}]
}
)");
    // With defaults kept, members missing from the lean form return, including the pivot, which
    // the file did not mention.
    Json full = PrefabToJson(*go, {.leaveOutDefaults = false});
    EXPECT_EQ(full["active"], true);
    EXPECT_EQ(full["rect"]["pivot"], Json::parse("[0.5, 0.5]"));
    EXPECT_EQ(full["components"][0]["fields"]["count"], 1);
}
