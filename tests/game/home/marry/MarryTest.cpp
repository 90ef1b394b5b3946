// The marriage draw: the prize comes from the record (the server's or the client's draw), the two
// other sedans always show two different decoys, and the way home flies any energy won.

#include "tests/game/home/HomePartsScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "game/data/config/ConfigMgr.h"
#include "game/home/HomeBG.h"
#include "game/home/HomeComponents.h"
#include "game/home/marry/MarryLayer.h"
#include "game/home/marry/MarrySedan.h"
#include "game/ui/widgets/ImageGroupUI.h"
#include "game/ui/widgets/OnlyOneClickButton.h"
#include "game/ui/window/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace homeparts {
namespace {

using game::MarryLayer;
using game::MarrySedan;
using testsupport::Fault;

// Opens the marriage window over a test home scene, taps a sedan and then reads what changed: the
// player's record, the codes the three sedans show and the homeShown list, which gains an entry
// when home comes back. Codes are told apart by value: a positive one is a retainer's id, a
// negative one such as -102 is another prize (that one pays two energy), and 0 pays five hints.
// The prize is already held in nextWife before the tap, so tests set wives, nextWife and any
// canned server reply first, then call Open and Draw. Decoys are also checked without a window,
// straight through GetOtherRewards.
class MarryTest : public HomePartsScene {
protected:
    // Showing the window is asynchronous, so Finish runs the task to its end before Result is
    // read. A failure is noted with EXPECT because gtest's ASSERT can only be used in functions
    // returning void; the caller then gets null if no object came.
    MarryLayer* Open() {
        auto shown = game::UIManager::Show<MarryLayer>();
        EXPECT_TRUE(Finish(shown));
        engine::GameObject* go = shown.Result();
        return go ? go->GetComponent<MarryLayer>() : nullptr;
    }
    // Taps sedan `i` and lets the reveal play to its result.
    void Draw(MarryLayer* layer, int i) {
        // The window gets 0.6 seconds before it is tapped, and the 2.5 seconds after the tap
        // outlast the reveal, so a caller can read the final state straight away.
        Seconds(0.6);
        EXPECT_TRUE(testsupport::Tap(layer->SedanAt(i)->gameObject()));
        Seconds(2.5);
    }
    // The codes come in sedan order, so index i belongs to sedan i + 1: after a tap on sedan 3 the
    // prize is at index 2 and the decoys are at 0 and 1.
    std::vector<int> Shown(MarryLayer* layer) {
        return {layer->Sedan1->shownCode(), layer->Sedan2->shownCode(), layer->Sedan3->shownCode()};
    }
    static bool IsRetainer(int code) { return game::ConfigMgr::Instance().GetConfWife(code) != nullptr; }
};

// The decoys are random, so the test checks rules that every pair must meet instead of fixed
// pairs, and repeats each case 40 times on one shared generator. A drawn retainer such as 8 must
// give exactly -101 and -102, while a negative code must give one retainer and one negative
// partner.
TEST_F(MarryTest, DecoysAreTwoDifferentCodesBesideTheDrawnOne) {
    struct Case {
        int code;
        std::vector<int> owned;
        int level;
        const char* expect; // what the decoys are
    } cases[] = {
        {8, {}, 200, "energy pair"},
        {0, {}, 200, "energy pair"},
        {-101, {}, 200, "-102 and an unowned retainer"},
        {-102, {1, 3}, 200, "-101 and an unowned retainer"},
        {-3, {}, 200, "-5 and an unowned retainer"},
        {-150, {}, 200, "a retainer, then filled"},
        {-7, {}, 1, "a retainer, then filled"},
    };
    auto& random = engine::Random::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        for (int round = 0; round < 40; ++round) {
            auto d = MarryLayer::GetOtherRewards(c.code, c.owned, c.level, random);
            ASSERT_EQ(d.size(), 2u);
            EXPECT_NE(d[0], d[1]);
            EXPECT_NE(d[0], c.code);
            EXPECT_NE(d[1], c.code);
            // A set drops the order, so the pair passes whichever of the two sedans each decoy
            // lands on.
            std::set<int> got(d.begin(), d.end());
            if (c.code >= 0) {
                EXPECT_EQ(got, (std::set<int>{-101, -102})) << c.expect;
                continue;
            }
            // Only negative draws get here. The retainer may be at either position, so it is found
            // by its sign, and its row must have a pro above zero, be open at the player's level
            // and not be owned already. For -7 at level 1 that leaves only rows with an openlevel
            // of 1 or less.
            auto retainer = std::find_if(d.begin(), d.end(), [](int v) { return v > 0; });
            ASSERT_NE(retainer, d.end()) << c.expect;
            const auto* conf = game::ConfigMgr::Instance().GetConfWife(*retainer);
            ASSERT_NE(conf, nullptr);
            EXPECT_GT(conf->pro, 0);
            EXPECT_LE(conf->openlevel, c.level);
            EXPECT_EQ(std::count(c.owned.begin(), c.owned.end(), *retainer), 0);
            // The negative decoy depends on the drawn code: -101 and -102 stand in for each other,
            // -3 goes with -5, and the remaining codes, here -150 and -7, go with -101.
            const int partner = c.code == -101 ? -102 : c.code == -102 ? -101 : c.code == -3 ? -5 : -101;
            EXPECT_TRUE(got.count(partner)) << c.expect;
        }
    }
}

TEST_F(MarryTest, AnOwnerOfEveryRetainerSeesAnOwnedOneAndNothingLeavesASedanEmpty) {
    std::vector<int> everyone;
    // The ids are read from the table itself, so the list still means everyone when retainers are
    // added. With nobody left unowned, a draw of -101 must still give -102 and exactly one
    // positive code, which can only be an owned one.
    for (const auto& [id, row] : game::ConfigMgr::Instance().confWifeInfo.Value->entries())
        everyone.push_back(id);
    auto& random = engine::Random::Get();
    auto d = MarryLayer::GetOtherRewards(-101, everyone, 200, random);
    ASSERT_EQ(d.size(), 2u);
    std::set<int> got(d.begin(), d.end());
    EXPECT_TRUE(got.count(-102));
    EXPECT_EQ(std::count_if(d.begin(), d.end(), [](int v) { return v > 0; }), 1);
    // Nothing to show as a retainer at all: the fillers stand in, never the drawn code again.
    d = MarryLayer::GetOtherRewards(-102, {}, 0, random);
    // At level 0 no retainer qualifies. For -102 the partner -101 stays and -3 takes the
    // retainer's place, because -102 is the prize itself; for -150 both -101 and -102 are free, so
    // -3 is not needed.
    EXPECT_EQ(std::set<int>(d.begin(), d.end()), (std::set<int>{-101, -3}));
    d = MarryLayer::GetOtherRewards(-150, {}, 0, random);
    EXPECT_EQ(std::set<int>(d.begin(), d.end()), (std::set<int>{-101, -102}));
}

TEST_F(MarryTest, OfflineTheTappedSedanGivesTheHeldRetainerAndLaterTapsDoNothing) {
    me().wives = {1, 3};
    me().nextWife = 4;
    MarryLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Draw(layer, 3);
    EXPECT_EQ(me().wives, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(me().marryCnt, 1);
    // The index is the new retainer's zero-based place in wives: 4 is at position 2 of {1, 3, 4}.
    // Home later receives the same number as wifeIndex, which is how it knows whom to present.
    EXPECT_EQ(layer->WifeInUserDaraArrIndex, 2);
    auto shown = Shown(layer);
    EXPECT_EQ(shown[2], 4);
    EXPECT_EQ(std::set<int>({shown[0], shown[1]}), (std::set<int>{-101, -102}));
    EXPECT_TRUE(layer->Sedan3->NameObj->activeSelf());
    EXPECT_TRUE(layer->showingResult());
    EXPECT_TRUE(layer->GetWife->activeSelf());
    EXPECT_FALSE(layer->GetEnergy->activeSelf());
    EXPECT_NE(me().nextWife, 4) << "off line the client draws the next one";
    // A second tap on another sedan changes nothing.
    layer->OnClickGetMarry(1);
    Seconds(0.5);
    EXPECT_EQ(me().marryCnt, 1);
    EXPECT_EQ(Shown(layer), shown);

    Seconds(0.5);
    // The handle is taken before the tap because closing destroys the window and would leave the
    // raw layer pointer dangling. The handle turns false instead, which the last check relies on.
    engine::Handle<MarryLayer> window(layer);
    ASSERT_TRUE(testsupport::Tap(layer->OutBtn->gameObject()));
    rt().RunFrames(3);
    ASSERT_EQ(homeShown.size(), 1u);
    EXPECT_FALSE(homeShown[0].needFade);
    EXPECT_EQ(homeShown[0].wifeIndex, std::optional<int>(2));
    EXPECT_FALSE(window) << "gone once home shows";
}

TEST_F(MarryTest, ANewOfflinePlayersFirstDrawRevealsAPrize) {
    // The record the start-up makes when nothing is saved.
    me().Init();
    me().nextWife = 0;
    // With the saved key gone and nextWife at 0, the load has no prize to bring back, so whatever
    // is held afterwards was drawn while the new record was being made.
    engine::PlayerPrefs::DeleteKey(game::PlayerData::SaveKey);
    me().LoadFromLocal();
    const int held = me().nextWife;
    EXPECT_NE(held, 0) << "drawn from the retainer table when the record is made";
    EXPECT_TRUE(IsRetainer(held) || (held <= -100 && held >= -199)) << held;

    // A record saved by an earlier version with no prize drawn: the draw draws it first.
    me().nextWife = 0;
    MarryLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Draw(layer, 2);
    EXPECT_NE(layer->GetRewardIdx, 0);
    // Code 0 would add five hints and go home at once. An unchanged tipCnt, a result on show and
    // an empty homeShown together rule that path out, whichever prize the random draw gave.
    EXPECT_EQ(me().tipCnt, 0) << "not the silent five hints";
    EXPECT_TRUE(layer->showingResult());
    EXPECT_TRUE(layer->GetWife->activeSelf() || layer->GetEnergy->activeSelf());
    EXPECT_TRUE(homeShown.empty()) << "the window waits for the player";
}

// Retainer 4 is both owned and held as the next prize. The replacement is random, so the test only
// demands that it is not 4 and that 4 still appears once in wives.
TEST_F(MarryTest, AnOwnedHeldRetainerIsRedrawnOffline) {
    me().wives = {4};
    me().nextWife = 4;
    MarryLayer* layer = Open();
    Draw(layer, 1);
    const int code = layer->GetRewardIdx;
    EXPECT_NE(code, 4);
    EXPECT_EQ(std::count(me().wives.begin(), me().wives.end(), 4), 1) << "no retainer twice";
}

TEST_F(MarryTest, TheServerGrantsARetainerThenEnergyThenHints) {
    Online();
    MakeEnergyBar();
    me().energy = 5;
    me().tipCnt = 0;
    me().nextWife = 9;

    // Draw 1: the held retainer; the server's reply names energy (2) as the next.
    server.SetFault("game/player/mWife", {Fault::Body, 0, R"({"errcode":0,"data":{"success":0,"cnt":-102}})"});
    MarryLayer* layer = Open();
    Draw(layer, 2);
    EXPECT_EQ(layer->GetRewardIdx, 9);
    EXPECT_EQ(me().wives, (std::vector<int>{9}));
    EXPECT_EQ(me().nextWife, -102);
    ASSERT_EQ(server.Received("game/player/mWife").size(), 1u);
    layer->OnCloseThis();
    rt().RunFrames(3);
    ASSERT_EQ(homeShown.size(), 1u);
    EXPECT_EQ(homeShown.back().wifeIndex, std::optional<int>(0));

    // Draw 2: two energy, flown from the result to the energy bar once home shows.
    server.SetFault("game/player/mWife", {Fault::Body, 0, R"({"errcode":0,"data":{"success":0,"cnt":0}})"});
    layer = Open();
    Draw(layer, 1);
    EXPECT_EQ(layer->GetRewardIdx, -102);
    EXPECT_EQ(me().energy, 7);
    EXPECT_TRUE(layer->GetEnergy->activeSelf());
    auto shown = Shown(layer);
    EXPECT_EQ(shown[0], -102);
    EXPECT_TRUE(shown[1] == -101 || shown[2] == -101);
    EXPECT_TRUE(IsRetainer(shown[1]) || IsRetainer(shown[2]));
    EXPECT_EQ(me().nextWife, 0);
    // The record already went from 5 to 7 energy during the draw, while no icon flies yet. The two
    // icons start only after home shows, so they display the gain and do not grant it.
    EXPECT_EQ(FlyingIcons(), 0);
    layer->OnCloseThis();
    rt().RunFrames(2);
    ASSERT_EQ(homeShown.size(), 2u);
    // Home is told three different things in this test: a position in wives for a retainer, no
    // value for energy and -1 for hints. An empty value and -1 are not interchangeable.
    EXPECT_EQ(homeShown.back().wifeIndex, std::nullopt);
    rt().RunFrames(10);
    EXPECT_EQ(FlyingIcons(), 2);

    // Draw 3: code 0, five hints; the window goes home at once.
    layer = Open();
    Seconds(0.6);
    // Draw is not used here, since there is no reveal to wait for: the window is on its way home
    // within three frames.
    layer->OnClickGetMarry(3);
    rt().RunFrames(3);
    EXPECT_EQ(me().tipCnt, 5);
    EXPECT_EQ(homeShown.size(), 3u);
    EXPECT_EQ(homeShown.back().wifeIndex, std::optional<int>(-1));
    EXPECT_EQ(me().marryCnt, 3);
}

TEST_F(MarryTest, TheRetainersNameGoesWithTheFigureToTheMiddle) {
    me().wives = {};
    me().nextWife = 4;
    MarryLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Draw(layer, 3);
    MarrySedan* sedan = layer->Sedan3.Get();
    ASSERT_TRUE(sedan->RewardObj);
    ASSERT_TRUE(sedan->NameObj->activeInHierarchy());
    const auto name = engine::ScreenRectOf(sedan->NameObj->transform());
    const auto figure = engine::ScreenRectOf(sedan->RewardObj->transform());
    const auto chair = engine::ScreenRectOf(sedan->Sedan->transform());
    // Screen rectangles put the name, the figure and the sedan in one coordinate space whatever
    // their parents are. The name's centre, for example 340 for a rectangle at 300 that is 80
    // wide, must fall within the figure's width and outside the sedan's.
    const float nameX = name.x + name.width / 2;
    EXPECT_GT(nameX, figure.x);
    EXPECT_LT(nameX, figure.x + figure.width);
    EXPECT_FALSE(nameX > chair.x && nameX < chair.x + chair.width) << "left behind on the sedan";
}

TEST_F(MarryTest, TheCopiedHomeBackgroundDriftsItsCloudsOnAndKeepsToThree) {
    game::RegisterHomeComponents();
    auto prefab = game::AssetsManager::Load<engine::PrefabAsset>("Assets/Res/UI/Home/HomeBG/HomeBG1.prefab");
    ASSERT_NE(prefab, nullptr);
    engine::Handle<game::HomeBG> home(engine::Instantiate(*prefab, gameUI())->GetComponent<game::HomeBG>());
    ASSERT_TRUE(home);
    // Clouds appear over time, so the home runs second by second until three are floating. The
    // limit of 120 keeps a sky that never fills from looping for ever, and the assertion after it
    // reports that case.
    for (int s = 0; s < 120 && home->m_arrFloatingCloud.size() < 3; ++s)
        rt().RunFor(1);
    ASSERT_EQ(home->m_arrFloatingCloud.size(), 3u);
    // The hook holds its own copy of the handle, so it can outlive this local and gives null once
    // the background is destroyed.
    game::HomeReturn::Instance().currentBG = [home]() -> engine::GameObject* {
        return home ? home->gameObject() : nullptr;
    };

    MarryLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    auto* copy = layer->gameObject()->GetChild(0)->GetComponent<game::HomeBG>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, home.Get());
    ASSERT_EQ(copy->m_arrFloatingCloud.size(), 3u) << "the copy's sky has the home's clouds";
    // Handles are kept beside the starting x because a cloud may leave the floating list during
    // the two seconds. Only clouds still in that list are compared, and those must have moved more
    // than 5 units.
    std::vector<std::pair<engine::Handle<engine::Image>, float>> start;
    for (const auto& cloud : copy->m_arrFloatingCloud) {
        EXPECT_EQ(cloud->gameObject()->parent(), copy->gameObject());
        start.emplace_back(cloud, cloud->transform()->anchoredPosition.x);
    }
    Seconds(2);
    for (const auto& [cloud, x] : start) {
        const bool floating = std::any_of(copy->m_arrFloatingCloud.begin(), copy->m_arrFloatingCloud.end(),
                                          [&cloud](const auto& c) { return c.Get() == cloud.Get(); });
        if (floating) {
            EXPECT_GT(cloud->transform()->anchoredPosition.x, x + 5) << "copied clouds drift on";
        }
    }

    // Clouds are recognised among the children by their ImageGroupUI. Comparing this count with
    // the two lists exposes a copied cloud that no list tracks: 4 children against 2 floating and
    // 1 waiting would fail.
    auto cloudsIn = [](game::HomeBG* bg) {
        size_t n = 0;
        for (const auto& child : bg->gameObject()->children())
            if (child->GetComponent<game::ImageGroupUI>()) ++n;
        return n;
    };
    for (int s = 0; s < 90; ++s) {
        rt().RunFor(1);
        ASSERT_LE(copy->m_arrFloatingCloud.size(), 3u);
    }
    EXPECT_EQ(cloudsIn(copy), copy->m_arrFloatingCloud.size() + copy->m_arrWaitingCloud.size())
        << "no copied cloud is left standing";
    EXPECT_LE(cloudsIn(copy), 3u);
}

TEST_F(MarryTest, TheSubtitleReadsOverTheCopiedHomeBackground) {
    game::RegisterHomeComponents();
    auto prefab = game::AssetsManager::Load<engine::PrefabAsset>("Assets/Res/UI/Home/HomeBG/HomeBG1.prefab");
    ASSERT_NE(prefab, nullptr);
    engine::Handle<engine::GameObject> home(engine::Instantiate(*prefab, gameUI()));
    game::HomeReturn::Instance().currentBG = [home]() -> engine::GameObject* { return home.Get(); };
    MarryLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Seconds(0.5);
    engine::OffscreenRenderDevice device; // one frame drawn, once the window has grown
    engine::UISystem::Get().SetDevice(&device);
    rt().RunFrames(1);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(rgba, w, h));
    engine::UISystem::Get().SetDevice(nullptr);
    // The lightest and darkest tenth of the pixels in the subtitle's line: its glyphs and what they
    // stand on, which must differ as readable text does (a contrast of 4.5 at least).
    const auto line = engine::ScreenRectOf(layer->gameObject()->FindChild("Hint")->transform());
    std::vector<double> luminance;
    // The subtitle's rectangle is clamped to the image, so a line reaching past the screen's edge
    // cannot index outside the pixel buffer.
    for (int y = std::max(0, static_cast<int>(line.y)); y < std::min(h, static_cast<int>(line.y + line.height)); ++y)
        for (int x = std::max(0, static_cast<int>(line.x)); x < std::min(w, static_cast<int>(line.x + line.width)); ++x) {
            // Pixels lie row by row, four bytes each: in an image 100 wide, pixel (3, 2) starts at
            // byte (2 * 100 + 3) * 4 = 812.
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // Contrast is defined on linear light, so each sRGB channel is decoded first, then
            // weighted by how bright the eye finds it. Black gives 0 and white gives 1.
            auto lin = [](uint8_t c) {
                const double v = c / 255.0;
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            luminance.push_back(0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]));
        }
    ASSERT_GT(luminance.size(), 100u);
    std::sort(luminance.begin(), luminance.end());
    // Tenths are used instead of the extremes so that a few stray pixels cannot decide the result.
    // Of 1000 sorted values these are indexes 100 and 900, which needs glyphs and backdrop each to
    // fill about a tenth of the line.
    const double dark = luminance[luminance.size() / 10], light = luminance[luminance.size() * 9 / 10];
    // White text (1.0) on a backdrop of 0.18 gives 1.05 / 0.23, about 4.57, and passes; on 0.19 it
    // gives about 4.38 and fails.
    EXPECT_GE((light + 0.05) / (dark + 0.05), 4.5);
    if (const char* dir = std::getenv("IC_SHOT_DIR")) engine::SavePng(std::string(dir) + "/marry_subtitle.png", rgba, w, h);
}

TEST_F(MarryTest, ARetainerAddedAtTheEndOfTheRankOrderIsPresentedLikeOneInTheMiddle) {
    struct Case {
        std::vector<int> owned;
        int drawn;
        // The expected place in wives after the draw, counted from zero. Drawing 4 into {1, 3, 9}
        // puts it before 9, at 2, while drawing 9 into {1, 3, 4} puts it last, at 3.
        int index;
    } cases[] = {{{1, 3, 9}, 4, 2}, {{1, 3, 4}, 9, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        // The list belongs to the fixture and outlives a pass, so without this the second case
        // would find two entries where it expects one.
        homeShown.clear();
        me().wives = c.owned;
        me().nextWife = c.drawn;
        MarryLayer* layer = Open();
        Draw(layer, 1);
        layer->OnCloseThis();
        rt().RunFrames(3);
        ASSERT_EQ(homeShown.size(), 1u);
        EXPECT_EQ(homeShown[0].wifeIndex, std::optional<int>(c.index));
        rt().RunFrames(3);
    }
}

} // namespace
} // namespace homeparts
