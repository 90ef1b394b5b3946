// The level creator: building five idioms step by step, the exported level and its upload, and the
// preview of the player's own level.

#include "tests/game/modes/creator/CreatorScene.h"

#include "game/core/JsonRecord.h"
#include "game/modes/builder/BuilderEvents.h"
#include "game/modes/creator/CreatorEvents.h"
#include "game/modes/creator/CreateByNameBar.h"
#include "engine/ui/Image.h"
#include "game/ui/lists/PageProgress.h"
#include "game/modes/creator/Windows.h"
#include "tests/support/DeclaredWindows.h"
#include "tools/fake-server/Seed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using creatortest::CreatorScene;
using game::CreateController;
using game::CreateToolbar;
using testsupport::Fault;
using testsupport::FaultSpec;

TEST(CreateByNameBar, NamesAreCutToTheirDisplayWidth) {
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"墨池听雨", "墨池听雨"},         // width 8: fits
        {"墨池听雨人", "墨池听雨..."},    // 10
        {"abcdefgh", "abcdefgh"},         // ASCII counts 1
        {"abcdefghi", "abcdefgh..."},
        {"ab墨池听", "ab墨池听"},         // 2 + 6
        {"ab墨池听雨", "ab墨池听..."},
        {"ｱｲｳｴｵｶｷｸ", "ｱｲｳｴｵｶｷｸ"},       // half-width forms count 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::CreateByNameBar::ShortName(c.name), c.shown) << c.name;
}

TEST(CreatorWindows, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::CreatorWindows>(uitest::ProjectRoot());
}

class CreatorTest : public CreatorScene {};

TEST_F(CreatorTest, StepsShowTheirTipAndButtonsAndUndoGoesBack) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Title(), CreateController::TitleCreate);
    EXPECT_EQ(Candidates().size(), 9u);
    // Undo at step 0 is refused: the undo event itself changes nothing.
    manager->eventBus->Fire(game::CreatorEvent::UndoPick);
    EXPECT_EQ(manager->step, 0);

    struct Case {
        const char* what;
        bool pick; // else undo
        int step;
        const char* tip;
        bool undo, finish;
    } cases[] = {
        {"opened", false, 0, CreateToolbar::TipStart, false, false},
        {"first", true, 1, CreateToolbar::TipGoOn, true, false},
        {"second", true, 2, CreateToolbar::TipGoOn, true, false},
        {"back to one", false, 1, CreateToolbar::TipGoOn, true, false},
        {"back to none", false, 0, CreateToolbar::TipStart, false, false},
        {"again", true, 1, CreateToolbar::TipGoOn, true, false},
        {"third", true, 2, CreateToolbar::TipGoOn, true, false},
        {"", true, 3, CreateToolbar::TipGoOn, true, false},
        {"", true, 4, CreateToolbar::TipGoOn, true, false},
        {"fifth", true, 5, CreateToolbar::TipDone, true, true},
        {"undo from five", false, 4, CreateToolbar::TipGoOn, true, false},
        {"five again", true, 5, CreateToolbar::TipDone, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(i) + " " + c.what);
        if (i > 0) {
            if (c.pick) PickAlive();
            else ASSERT_TRUE(testsupport::Tap(toolbar->undoBtn->gameObject()));
            rt().RunFrames(2);
        }
        EXPECT_EQ(manager->step, c.step);
        EXPECT_EQ(toolbar->tipLabel->text(), c.tip);
        EXPECT_EQ(Shown(toolbar->undoBtn->gameObject()), c.undo);
        EXPECT_EQ(Shown(toolbar->finishBtn->gameObject()), c.finish);
        const size_t dots = std::count_if(toolbar->progress->points.begin(), toolbar->progress->points.end(),
                                          [](const auto& p) {
            return p && p->gameObject()->template GetComponent<engine::Image>()->sprite == p->fullSprite;
        });
        EXPECT_EQ(dots, static_cast<size_t>(c.step));
        // Candidates until the fifth idiom; each shown one can be placed (the builder's tests check how).
        if (c.step < 5) EXPECT_FALSE(Candidates().empty());
        else EXPECT_TRUE(Candidates().empty());
        EXPECT_EQ(ShownCells().size(), c.step == 0 ? 0u : 4u + 3u * (c.step - 1));
    }
}

TEST_F(CreatorTest, TheSignToggleIsOfferedToABoundPlayerOnly) {
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "guest");
        game::PlayerData::Instance().isAuth = bound;
        ASSERT_NE(Open(), nullptr);
        BuildAll();
        rt().RunFrames(2);
        EXPECT_EQ(Shown(toolbar->sign->gameObject()), bound);
        // A guest's toggle stays unsent even if something turned it on.
        toolbar->sign->SetIsOnWithoutNotify(true);
        const size_t before = Uploads();
        ASSERT_TRUE(TapFinish());
        WaitUploaded(before + 1);
        ASSERT_FALSE(server.Received(creatortest::kUpload).empty());
        EXPECT_EQ(server.Received(creatortest::kUpload).back().Field("isSign"), bound ? "True" : "False");
        creator->End();
        rt().RunFrames(2);
    }
}

TEST_F(CreatorTest, TheExportedLevelIsARecordTheBoardPlaysToTheEnd) {
    ASSERT_NE(Open(), nullptr);
    const auto picked = BuildAll();
    ASSERT_EQ(picked.size(), 5u);
    const std::string text = game::CreateTilesManager::ExportText(manager->GenerateConfig());

    const auto j = game::ParseJson(text);
    ASSERT_TRUE(j);
    std::vector<std::string> keys;
    for (auto it = j->begin(); it != j->end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"word", "barrier", "idiom", "posx", "posy", "answer", "id", "name",
                                              "headImg"}));
    EXPECT_EQ((*j)["word"].size(), 16u);
    EXPECT_EQ((*j)["posx"].size(), 16u);
    EXPECT_EQ((*j)["posy"].size(), 16u);
    EXPECT_TRUE((*j)["barrier"].is_null() && (*j)["name"].is_null() && (*j)["headImg"].is_null());
    EXPECT_EQ((*j)["id"], 0);
    // Newest first.
    EXPECT_EQ((*j)["idiom"].get<std::vector<std::string>>(), std::vector<std::string>(picked.rbegin(), picked.rend()));

    auto level = boardtest::Level(text);
    std::string why;
    ASSERT_TRUE(game::ConfFirst::IsPlayable(*level, &why)) << why << "\n" << text;
    creator->End();
    rt().RunFrames(2);
    Load(level);
    ASSERT_NE(board->SelectedTile(), nullptr);
    testsupport::PlayToTheEnd(board);
    rt().RunFor(1.5);
    EXPECT_EQ(Count(game::BoardEvent::GroupRight.name), 5) << text;
    EXPECT_EQ(Count(game::BoardEvent::Finish.name), 1) << text;
}

TEST_F(CreatorTest, AnUploadEndsInOneOfThreeToasts) {
    struct Case {
        const char* what;
        std::function<void(testsupport::FakeGameServer&)> fault;
        std::vector<std::string> toasts;
        bool previewing;
    } cases[] = {
        {"stored", [](auto&) {}, {CreateController::UploadedToast}, true},
        {"HTTP error", [](auto& s) { s.SetFault(creatortest::kUpload, FaultSpec(Fault::Http500, 0, {}, 1)); },
         {CreateController::NetworkErrorToast}, false},
        {"cut off", [](auto& s) { s.SetFault(creatortest::kUpload, FaultSpec(Fault::CutConnection, 0, {}, 1)); },
         {CreateController::NetworkErrorToast}, false},
        {"refused", [](auto& s) { s.SetErrcode(creatortest::kUpload, 7); }, {CreateController::FailedToast}, false},
        {"no id", [](auto& s) { s.SetFault(creatortest::kUpload, FaultSpec(Fault::Body, 0, R"({"errcode":0,"data":{}})", 1)); },
         {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetErrcode(creatortest::kUpload, 0);
        game::PlayerData::Instance().questionId.reset();
        toasts.clear();
        c.fault(server);
        ASSERT_NE(Open(), nullptr);
        BuildAll();
        const std::string text = game::CreateTilesManager::ExportText(manager->GenerateConfig());
        const size_t before = Uploads();
        ASSERT_TRUE(TapFinish());
        WaitUploaded(before + 1);
        rt().RunFrames(2);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(controller->Previewing(), c.previewing);
        EXPECT_EQ(server.Received(creatortest::kUpload).back().Field("ques"), text);
        if (c.previewing) {
            EXPECT_EQ(game::PlayerData::Instance().questionId, server.User()["questionId"].get<std::string>());
            EXPECT_EQ(server.OwnLevel(*game::PlayerData::Instance().questionId), text);
            EXPECT_EQ(Title(), CreateController::TitlePreview);
            EXPECT_FALSE(Shown(toolbar->createNode.Get()));
            EXPECT_EQ(ShownCells().size(), 16u) << "the built grid stays";
        } else {
            EXPECT_FALSE(game::PlayerData::Instance().questionId.has_value());
            EXPECT_EQ(manager->step, 5);
            EXPECT_TRUE(Shown(toolbar->finishBtn->gameObject())) << "finish can be tapped again";
        }
        creator->End();
        rt().RunFrames(2);
    }
}

TEST_F(CreatorTest, AFinishWhileTheUploadWaitsIsIgnored) {
    ASSERT_NE(Open(), nullptr);
    BuildAll();
    server.SetFault(creatortest::kUpload, FaultSpec(Fault::Hang, 0, {}, 1));
    ASSERT_TRUE(TapFinish());
    // The server holds its reply: the request is in, the upload waits.
    ASSERT_TRUE(rt().RunUntil([&] { return Uploads() == 1; }, kServerFrames));
    ASSERT_TRUE(TapFinish());
    ASSERT_TRUE(TapFinish());
    rt().RunFrames(30);
    server.Release();
    WaitUploaded();
    rt().RunFrames(30);
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_EQ(toasts, std::vector<std::string>{CreateController::UploadedToast});
}

TEST_F(CreatorTest, WithoutNetworkFinishOnlyToasts) {
    ASSERT_NE(Open(), nullptr);
    BuildAll();
    game::InitMark::Instance().hasNetwork = false;
    ASSERT_TRUE(TapFinish());
    rt().RunFrames(30);
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_EQ(toasts, std::vector<std::string>{CreateToolbar::NoNetworkToast});
    EXPECT_EQ(manager->step, 5);
}

TEST_F(CreatorTest, APreviewShowsTheStoredLevelAndItsAnswerBoardOnceAnswered) {
    for (int answers : {0, 3}) {
        SCOPED_TRACE(answers);
        game::PlayerData::Instance().quesAnsCnt = answers;
        ASSERT_NE(Open(fakeserver::kSeededOwnLevel), nullptr);
        EXPECT_EQ(Title(), CreateController::TitlePreview);
        EXPECT_EQ(ShownCells().size(), 16u);
        EXPECT_TRUE(Candidates().empty());
        EXPECT_FALSE(Shown(toolbar->createNode.Get()));
        EXPECT_EQ(Shown(toolbar->previewNode.Get()), answers > 0);
        EXPECT_EQ(toolbar->tipLabel->text(), answers > 0 ? "" : CreateToolbar::TipNoAnswer);
        // Not editable: a pick raised on the bus places nothing.
        manager->eventBus->Fire(game::BuilderEvent::PickIdiom, game::IdiomJoint(nullptr, 0, "一丘之貉"));
        manager->eventBus->Fire(game::BoardEvent::Finish);
        rt().RunFrames(5);
        EXPECT_EQ(ShownCells().size(), 16u);
        EXPECT_EQ(Uploads(), 0u);
        creator->End();
        rt().RunFrames(2);
    }
}

TEST_F(CreatorTest, ADamagedLevelTextPreviewsTheEmptyGrid) {
    const std::string good = fakeserver::kSeededOwnLevel;
    auto changed = [&](const char* from, const char* to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, std::string(from).size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"word\":[\"光\""},
        {"not an object", "[1,2,3]"},
        {"a column off the board", changed("\"posx\":[2,", "\"posx\":[9,")},
        {"a negative row", changed("\"posy\":[7,", "\"posy\":[-1,")},
        {"a position missing", changed("\"posx\":[2,", "\"posx\":[")},
        {"an answer past the cells", changed("\"answer\":[0,", "\"answer\":[99,")},
        {"two cells on one square", changed("\"posy\":[7,1,", "\"posy\":[7,7,")},
        {"a listed idiom not on the board", changed("小试牛刀", "一丘之貉")},
        {"a word of the wrong type", changed("\"id\":0", "\"id\":\"x\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Open(c.text), nullptr);
        EXPECT_EQ(Title(), CreateController::TitlePreview);
        EXPECT_TRUE(ShownCells().empty());
        creator->End();
        rt().RunFrames(2);
    }
}

TEST_F(CreatorTest, TheSeededOwnLevelIsOneTheBoardPlaysToTheEnd) {
    auto level = boardtest::Level(fakeserver::kSeededOwnLevel);
    std::string why;
    ASSERT_TRUE(game::ConfFirst::IsPlayable(*level, &why)) << why;
    Load(level);
    testsupport::PlayToTheEnd(board);
    rt().RunFor(1.5);
    EXPECT_EQ(Count(game::BoardEvent::Finish.name), 1);
}

TEST_F(CreatorTest, TheHomeButtonClosesTheCreator) {
    ASSERT_NE(Open(), nullptr);
    Pick();
    rt().RunFor(3); // the head bar takes no tap this soon after a board showed
    auto* home = creator->gameObject()->GetComponentInChildren<game::Headbar>()->btnHome.Get();
    ASSERT_TRUE(testsupport::Tap(home->gameObject()));
    rt().RunFrames(3);
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::InCreation>(), nullptr);
}

} // namespace
