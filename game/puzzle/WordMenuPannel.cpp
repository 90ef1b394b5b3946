#include "game/puzzle/WordMenuPannel.h"

#include "game/puzzle/IdiomWord.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfRecords.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/window/UIManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int kBookLimit = 1000;
constexpr float kHeaderStep = 78, kRowStep = 67, kColumnStep = 190, kGroupGap = 117;

char32_t PlainVowel(char32_t c) {
    static const std::map<char32_t, char32_t> map = {
        {0x0101, 'a'}, {0x00E1, 'a'}, {0x01CE, 'a'}, {0x00E0, 'a'}, {0x014D, 'o'}, {0x00F3, 'o'}, {0x01D2, 'o'},
        {0x00F2, 'o'}, {0x0113, 'e'}, {0x00E9, 'e'}, {0x011B, 'e'}, {0x00E8, 'e'}, {0x012B, 'i'}, {0x00ED, 'i'},
        {0x01D0, 'i'}, {0x00EC, 'i'}, {0x016B, 'u'}, {0x00FA, 'u'}, {0x01D4, 'u'}, {0x00F9, 'u'}};
    auto it = map.find(c);
    return it == map.end() ? c : it->second;
}

} // namespace

engine::Task<engine::GameObject*> WordMenuPannel::Show() {
    return UIManager::Show<WordMenuPannel>();
}

std::string WordMenuPannel::GroupKey(const std::string& pron, bool hasInfo) {
    if (!hasInfo) return "其他";
    const auto cps = engine::DecodeUtf8(pron);
    if (cps.empty()) return "";
    std::string key;
    engine::AppendUtf8(PlainVowel(cps[0]), key);
    return key;
}

std::vector<WordMenuPannel::Header> WordMenuPannel::Layout(const std::set<std::string>& book,
                                                            std::map<std::string, WordData>& datas, float& height) {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const auto& word : book) { // a set walks in text order
        auto info = ConfigMgr::Instance().GetWordDetail(word);
        const std::string key = GroupKey(info ? info->pron : std::string(), info != nullptr);
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == key; });
        if (it == groups.end()) groups.push_back({key, {word}});
        else it->second.push_back(word);
    }
    std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Header> headers;
    std::set<std::string> placed;
    float y = 0;
    for (const auto& [key, words] : groups) {
        headers.push_back({key, y});
        y -= kHeaderStep;
        float rowY = y;
        for (size_t k = 0; k < words.size(); ++k) {
            rowY = y - static_cast<float>(k / 3) * kRowStep;
            auto& d = datas[words[k]];
            d.word = words[k];
            d.pos = {static_cast<float>(k % 3) * kColumnStep - kColumnStep, rowY};
            d.page = static_cast<int>(std::floor(rowY / -kPage));
            placed.insert(words[k]);
        }
        y = rowY - kGroupGap;
    }
    std::erase_if(datas, [&](auto& e) { return !placed.contains(e.first); });
    height = kGroupGap - y;
    return headers;
}

void WordMenuPannel::Fields(engine::FieldVisitor& v) {
    v.Field("wordScroller", wordScroller);
    v.Field("content", content);
    v.Field("numLabel", numLabel);
    v.Field("tips", tips);
    v.Field("headerItemRender", headerItemRender);
    v.Field("wordItemRender", wordItemRender);
    v.Field("wordPool", wordPool);
    v.Field("closeBtn", closeBtn);
    v.Field("cg", cg);
}

void WordMenuPannel::Awake() {
    if (closeBtn) subscriptions_.push_back(closeBtn->onClick.Subscribe(this, [this] { OnClose(); }));
    if (wordScroller)
        subscriptions_.push_back(wordScroller->onValueChanged.Subscribe(this, [this](engine::Vector2) { OnScroll(); }));
}

void WordMenuPannel::Start() {
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnNewBookIdiom.Subscribe(this, [this] { SortWords(); }));
    subscriptions_.push_back(events.OnDelBookIdiom.Subscribe(this, [this] { SortWords(); }));
    RedDotMgr::Instance().SetInfo(RedDotType::AddIdiom, std::nullopt);
    SortWords();
}

engine::Task<void> WordMenuPannel::OnShow() {
    if (cg) cg->alpha = 0;
    if (!content) co_return;
    content->localScale = {0.8f, 0.8f, 1};
    if (cg) engine::Tweens::Fade(cg.Get(), 1, 0.1f);
    auto pop = engine::Tweens::Scale(content.Get(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
    co_await pop.WaitForCompletion();
}

void WordMenuPannel::OnClose() {
    engine::Destroy(gameObject());
}

void WordMenuPannel::SortWords() {
    const auto& book = PlayerData::Instance().collectIdiom;
    if (numLabel) numLabel->SetText(std::to_string(book.size()) + "/" + std::to_string(kBookLimit));
    if (tips) tips->SetActive(book.empty());
    if (wordScroller) wordScroller->gameObject()->SetActive(!book.empty());
    if (book.empty() || !wordScroller || !wordScroller->content) return;
    auto* list = wordScroller->content.Get();
    for (auto& child : list->gameObject()->children()) child->SetActive(false);
    float height = 0;
    for (const auto& h : Layout(book, wordDatas, height)) {
        auto& header = headCache[h.key];
        if (!header && headerItemRender) header = engine::Instantiate(headerItemRender->gameObject(), list->gameObject())->GetComponent<engine::Text>();
        if (!header) continue;
        header->SetText(h.key);
        header->transform()->anchoredPosition = {20, h.y};
        header->gameObject()->SetActive(true);
    }
    list->sizeDelta = {list->sizeDelta.x, height};
    OnScroll();
}

void WordMenuPannel::OnScroll() {
    if (!wordScroller || !wordScroller->content || !wordScroller->viewport) return;
    auto* list = wordScroller->content.Get();
    const float s = list->anchoredPosition.y;
    const float h = wordScroller->viewport->rect().height;
    const int p0 = static_cast<int>(std::floor(s / kPage)), p1 = static_cast<int>(std::floor((s + h) / kPage));
    for (auto it = itemCache.begin(); it != itemCache.end();) {
        auto data = wordDatas.find(it->first);
        if (data == wordDatas.end() || data->second.page < p0 || data->second.page > p1) {
            if (it->second && wordPool) it->second->gameObject()->SetParent(wordPool->gameObject(), false);
            it = itemCache.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [word, d] : wordDatas) {
        if (d.page < p0 || d.page > p1) continue;
        auto& item = itemCache[word];
        if (!item) {
            auto* pool = wordPool ? wordPool->gameObject() : nullptr;
            if (pool && !pool->children().empty()) item = pool->children().back()->GetComponent<IdiomWord>();
            else if (wordItemRender) item = engine::Instantiate(wordItemRender->gameObject(), list->gameObject())->GetComponent<IdiomWord>();
            if (!item) continue;
            item->gameObject()->SetParent(list->gameObject(), false);
            item->SetData(MakeListValue(word));
        }
        item->gameObject()->SetActive(true);
        if (item->transform()->anchoredPosition != d.pos) item->transform()->anchoredPosition = d.pos;
    }
}

} // namespace game
