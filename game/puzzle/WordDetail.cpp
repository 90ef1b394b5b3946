#include "game/puzzle/WordDetail.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtil.h"
#include "game/data/config/ConfRecords.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"
#include "game/puzzle/WordMenuPannel.h"

#include <algorithm>
#include <cctype>

namespace game {

engine::Task<engine::GameObject*> WordDetail::Show(std::string idiom) {
    return UIManager::Show<WordDetail>(std::move(idiom));
}

std::string WordDetail::ReadingPart(const std::string& pron, size_t i) {
    size_t start = 0;
    for (size_t k = 0; k < i; ++k) {
        start = pron.find(' ', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    if (start > pron.size()) return "";
    const size_t end = pron.find(' ', start);
    return pron.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void WordDetail::Fields(engine::FieldVisitor& v) {
    v.Field("content", content);
    v.Field("wordLabels", wordLabels);
    v.Field("iconReport", iconReport);
    v.Field("reportLabel", reportLabel);
    v.Field("pronLabels", pronLabels);
    v.Field("explLabel", explLabel);
    v.Field("fromLabel", fromLabel);
    v.Field("sourceLabel", sourceLabel);
    v.Field("wordMenuBtn", wordMenuBtn);
    v.Field("delWordBtn", delWordBtn);
    v.Field("wordTip", wordTip);
    v.Field("layoutGroup", layoutGroup);
    v.Field("closeBtn", closeBtn);
    v.Field("cg", cg);
}

void WordDetail::Awake() {
    auto bind = [this](engine::Handle<engine::Button>& b, auto fn) {
        if (b) subscriptions_.push_back(b->onClick.Subscribe(this, fn));
    };
    bind(closeBtn, [this] { OnClose(); });
    bind(wordMenuBtn, [this] { OnWordMenuBtnTap(); });
    bind(delWordBtn, [this] { OnDelWordBtnTap(); });
    bind(iconReport, [this] { OnReportBtnTap(); });
}

engine::Task<void> WordDetail::OnShow(std::optional<std::string> idiom) {
    engine::Handle<WordDetail> self(this);
    // Opened by its path with no idiom: an empty panel rather than a failed show.
    word = idiom.value_or(std::string());
    InitPanel();
    if (cg) cg->alpha = 0;
    if (!content) co_return;
    content->localScale = {0.8f, 0.8f, 1};
    if (cg) engine::Tweens::Fade(cg.Get(), 1, 0.1f);
    auto pop = engine::Tweens::Scale(content.Get(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
    co_await pop.WaitForCompletion();
}

void WordDetail::InitPanel() {
    const auto chars = engine::DecodeUtf8(word);
    for (size_t i = 0; i < wordLabels.size(); ++i)
        if (auto* label = wordLabels[i].Get())
            label->SetText(i < chars.size() ? engine::EncodeUtf8(chars.substr(i, 1)) : std::string());
    auto& player = PlayerData::Instance();
    const bool reported = player.IdiomHaveReport(word);
    if (iconReport) iconReport->interactable = !reported;
    if (reportLabel) reportLabel->SetText(reported ? "已报错" : "报错");
    auto info = ConfigMgr::Instance().GetWordDetail(word);
    std::string pron, expl, source;
    if (info) {
        pron = info->pron;
        expl = info->expl;
        source = info->source;
    }
    for (size_t i = 0; i < pronLabels.size(); ++i)
        if (auto* label = pronLabels[i].Get()) label->SetText(ReadingPart(pron, i));
    if (explLabel) explLabel->SetText(expl);
    const bool blank = std::all_of(source.begin(), source.end(), [](unsigned char c) { return std::isspace(c); });
    if (sourceLabel) {
        sourceLabel->gameObject()->SetActive(!blank);
        sourceLabel->SetText(blank ? std::string() : source);
    }
    if (fromLabel) fromLabel->gameObject()->SetActive(!blank);
    SwitchToCollectState(player.IsIdiomRecorded(word));
    if (layoutGroup) {
        engine::Handle<engine::LayoutGroup> group = layoutGroup;
        GameUtil::RunDelay(this, 0, [group] {
            if (!group) return;
            group->SetEnabled(false);
            group->SetEnabled(true);
        });
    }
}

void WordDetail::SwitchToCollectState(bool inBook) {
    if (wordMenuBtn) wordMenuBtn->gameObject()->SetActive(!inBook);
    if (delWordBtn) delWordBtn->gameObject()->SetActive(inBook);
    if (wordTip) wordTip->SetText(inBook ? "已加入生词本" : "随时复习");
}

bool WordDetail::BookIsOpen() {
    // An open book lists the idiom itself through the book's events.
    auto* root = UIRoot::instance();
    auto* book = root && root->gameUI ? root->gameUI->gameObject()->GetComponentInChildren<WordMenuPannel>() : nullptr;
    return book != nullptr;
}

void WordDetail::OnWordMenuBtnTap() {
    if (auto refusal = PlayerData::Instance().RecordIdiom(word)) {
        CommonUtils::ShowToast(*refusal, 3000, {0, 0, 0});
        return;
    }
    if (!BookIsOpen()) RedDotMgr::Instance().AddInfo(RedDotType::AddIdiom, word);
    SwitchToCollectState(true);
}

void WordDetail::OnDelWordBtnTap() {
    if (auto refusal = PlayerData::Instance().DelIdiom(word)) {
        CommonUtils::ShowToast(*refusal, 3000, {0, 0, 0});
        return;
    }
    if (!BookIsOpen()) RedDotMgr::Instance().UseInfo(RedDotType::AddIdiom, word);
    SwitchToCollectState(false);
}

void WordDetail::OnReportBtnTap() {
    if (iconReport) iconReport->interactable = false;
    if (reportLabel) reportLabel->SetText("已报错");
    PlayerData::Instance().ReportIdiom(word).Forget();
}

void WordDetail::OnClose() {
    engine::Destroy(gameObject());
}

} // namespace game
