/*
 * Runs tables of inputs through the text, dictionary and digest helpers, and small object trees
 * through the transform and null-check helpers. The table tests loop over a local Case array and
 * stream the input into each failure message, so a failing row can be found. Tests that create
 * game objects declare an engine::Runtime before the first one, and it outlives the pointers they
 * use. No state passes from one test to another.
 */
#include "game/core/DictionaryEx.h"
#include "game/core/MD5.h"
#include "game/core/StringEx.h"
#include "game/core/TransformEx.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace StringEx = game::StringEx;
using engine::GameObject;

TEST(StringEx, EmptyAndWhiteSpace) {
    struct Case {
        const char* text;
        bool empty, blank;
    };
    const Case cases[] = {
        {nullptr, true, true},
        {"", true, true},
        {" ", false, true},
        {"\t\r\n\v\f", false, true},
        {"\u3000\u00a0\u2003", false, true}, // ideographic, no-break and em spaces
        {"\u200b", false, false},            // zero-width space is not white space
        {" a ", false, false},
        {"\xff", false, false},
    };
    for (auto& c : cases) {
        // Streaming a null char pointer is undefined, so the null row needs a printable label.
        const char* label = c.text ? c.text : "(null)";
        EXPECT_EQ(StringEx::IsNullOrEmpty(c.text), c.empty) << label;
        EXPECT_EQ(StringEx::IsNullOrWhiteSpace(c.text), c.blank) << label;
    }
    EXPECT_TRUE(StringEx::IsNullOrWhiteSpace(std::string(" \n")));
    // One NUL character is still content: the std::string overload has to go by size and not stop
    // at a terminator.
    EXPECT_FALSE(StringEx::IsNullOrEmpty(std::string(1, '\0')));
}

// Width is summed over UTF-16 units. Printable ASCII counts 1, as does U+FF60 to U+FF9F, whose two
// ends are tested here with their outer neighbours, which count 2. "~\x7f" gives 1 + 2 = 3, and
// the emoji row gives 1 + 2 + 2 = 5.
TEST(StringEx, LenfthOfCharCountsDisplayWidth) {
    struct Case {
        std::string_view text;
        int width;
    };
    const Case cases[] = {
        {"ab", 2},
        {"成语", 4},
        {"\uff71", 1}, // half-width katakana
        {"\uff60\uff9f", 2},
        {"\uff5f\uffa0", 4},
        {"~\x7f", 3},
        {std::string_view("a\0b", 3), 4}, // U+0000 counts 2
        {"a😀", 5},                        // two UTF-16 units of width 2
        {"é", 2},
        {"\xe6\x88", 2}, // a cut-off character is one replacement character
        {"", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(StringEx::LenfthOfChar(c.text), c.width) << c.text;
    // The cast picks the pointer overload, where null counts as empty text.
    EXPECT_EQ(StringEx::LenfthOfChar(static_cast<const char*>(nullptr)), 0);
}

// Bytes that can't start or continue a valid sequence each become one U+FFFD, so an encoded
// surrogate gives three. A valid but cut-off prefix collapses into one: in the e6 88 x row the x
// survives after a single replacement.
TEST(StringEx, ToUtf16ReplacesIllFormedInput) {
    struct Case {
        std::string_view utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a成", u"a\u6210"},
        {"😀", u"\xd83d\xde00"},
        {"\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},   // U+10FFFF
        {"\xc0\x80", u"\ufffd\ufffd"},           // overlong
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"}, // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"\xe6\x88x", u"\ufffdx"},
        {"\x80", u"\ufffd"},
    };
    for (auto& c : cases)
        EXPECT_EQ(StringEx::ToUtf16(c.utf8), c.utf16) << c.utf8;
}

// Both helpers create the entry for a missing key: AddList starts from an empty list and Incr from
// zero.
TEST(DictionaryEx, AddListAndIncr) {
    std::map<std::string, std::vector<int>> lists;
    auto& list = game::DictionaryEx::AddList(lists, "a", 1);
    game::DictionaryEx::AddList(lists, "a", 2);
    // The reference from the first call must be the stored list itself, not a copy. Map nodes stay
    // put, so it also sees the second append.
    EXPECT_EQ(&list, &lists["a"]);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));

    std::unordered_map<int, int> counts;
    EXPECT_EQ(game::DictionaryEx::Incr(counts, 5, 3), 3);
    EXPECT_EQ(game::DictionaryEx::Incr(counts, 5, -3), 0);
    // A count that falls back to zero keeps its key.
    EXPECT_EQ(counts.count(5), 1u);
    counts[6] = INT_MAX;
    // Overflow wraps round. Plain signed addition would be undefined here, so Incr can't rely on
    // it.
    EXPECT_EQ(game::DictionaryEx::Incr(counts, 6, 1), INT_MIN);
}

// ASCII rows give the standard digests. Beyond Latin-1 each UTF-16 unit still advances one byte,
// and its high byte is OR-ed into the next one, so the result differs from hashing UTF-8. For 成语a
// the bytes are 10, ed|62 = ef and 61|8b = eb. Replacing this with a stock MD5 call would break
// the last rows.
TEST(MD5, DigestOfText) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        // RFC 1321
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Latin-1 text hashes its Latin-1 bytes: 63 61 66 e9.
        {"café", "961f50f6282239d09e48f812c1ca7276"},
        // 成 U+6210, 语 U+8BED: bytes 10, ed|62, 61|8b.
        {"成语a", "df83066e4aca63cde46ada32b2fcc826"},
        // 成 is the last byte of its word, so its high byte falls off: 61 62 63 10 64.
        {"abc成d", "5dd0175a4a3320358a89bdf0615dff52"},
        // U+1F600 is two units, d83d and de00: 61 3d d8 fe.
        {"a😀b", "d2251222aee90cd75e95aed0847c6bd6"},
    };
    for (auto& c : cases)
        EXPECT_EQ(game::MD5::CalcMD5(c.text), c.digest) << c.text;
}

// An empty component, which gives the upward search a type to find.
struct Marker : engine::Component {};

// The tree is root with children a, hidden and off. Below a are b/target and a second off; below
// hidden are another target and x. The last argument of FindEx asks for active objects only.
TEST(TransformEx, FindExSearchesTheSubtree) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* hidden = GameObject::Create("hidden", root);
    GameObject* deep = GameObject::Create("target", GameObject::Create("b", a));
    GameObject* hiddenTarget = GameObject::Create("target", hidden);
    GameObject* directOff = GameObject::Create("off", root);
    GameObject::Create("off", a);
    GameObject::Create("x", hidden);
    // Switched off only after the tree is built. The children keep their own active flag, which
    // the searches below depend on.
    hidden->SetActive(false);
    directOff->SetActive(false);

    using game::TransformEx::FindEx;
    EXPECT_EQ(FindEx(root, "target", false), deep); // two levels down, found before the later sibling
    EXPECT_EQ(FindEx(root, "a/b/target", false), deep);
    EXPECT_EQ(FindEx(root, "missing", false), nullptr);
    EXPECT_EQ(FindEx(root, "x", false)->parent(), hidden);
    EXPECT_EQ(FindEx(root, "x", true), nullptr); // under an inactive child
    // The start object's own state isn't checked, and a match is judged by its own flag: this
    // target is returned although its parent is inactive.
    EXPECT_EQ(FindEx(hidden, "target", true), hiddenTarget);
    // An inactive direct match ends the search, though an active one lies deeper.
    EXPECT_EQ(FindEx(root, "off", true), nullptr);
    EXPECT_EQ(FindEx(root, "off", false), directOff);
    EXPECT_EQ(FindEx(root->transform(), "target", false), deep->transform());
    EXPECT_EQ(FindEx(root->transform(), "missing", false), nullptr);
    // A null root throws, which keeps it apart from nullptr, the answer for a name that isn't
    // found.
    EXPECT_THROW(FindEx(static_cast<GameObject*>(nullptr), "a", false), engine::MissingObjectError);
}

// The second argument says whether inactive objects count. With false they are passed over and the
// climb goes on to their parents.
TEST(TransformEx, GetComponentInParent) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    auto* top = root->AddComponent<Marker>();
    auto* near = mid->AddComponent<Marker>();

    using game::TransformEx::GetComponentInParent;
    EXPECT_EQ(GetComponentInParent<Marker>(leaf, false), near);
    EXPECT_EQ(GetComponentInParent<Marker>(leaf->transform(), true), near);
    leaf->SetActive(false);
    mid->SetActive(false);
    // With leaf and mid switched off, the nearest active holder is root.
    EXPECT_EQ(GetComponentInParent<Marker>(leaf, false), top);
    EXPECT_EQ(GetComponentInParent<Marker>(leaf, true), near);
    // The search begins at the object itself, so a component on leaf wins over those above it.
    EXPECT_EQ(GetComponentInParent<engine::RectTransform>(leaf, true), leaf->transform());
    EXPECT_EQ(GetComponentInParent<Marker>(GameObject::Create("alone"), true), nullptr);
}

TEST(TransformEx, RectTransformOfComponentAndObject) {
    engine::Runtime rt;
    GameObject* go = GameObject::Create("go");
    auto* marker = go->AddComponent<Marker>();
    EXPECT_EQ(game::RectTransformEx::RectTransform(marker), go->transform());
    EXPECT_EQ(game::RectTransformEx::RectTransform(go), go->transform());
}

// A handle has three states: empty, pointing at a live object, and pointing at one that is gone.
// IsNull is true only for the first, IsNullOrDestroyed for the first and last.
TEST(ObjectEx, NullAndDestroyed) {
    engine::Runtime rt;
    engine::Handle<GameObject> none;
    engine::Handle<GameObject> ref(GameObject::Create("go"));
    EXPECT_TRUE(game::ObjectEx::IsNull(none));
    EXPECT_TRUE(game::ObjectEx::IsNullOrDestroyed(none));
    EXPECT_FALSE(game::ObjectEx::IsNull(ref));
    EXPECT_FALSE(game::ObjectEx::IsNullOrDestroyed(ref));

    engine::Destroy(ref.Get());
    EXPECT_FALSE(game::ObjectEx::IsNullOrDestroyed(ref)); // still there until the frame ends
    rt.RunFrame();
    // A handle that once held an object doesn't turn null when the object goes, so IsNull alone
    // can't tell whether it is usable.
    EXPECT_FALSE(game::ObjectEx::IsNull(ref));
    EXPECT_TRUE(game::ObjectEx::IsNullOrDestroyed(ref));
}

} // namespace
