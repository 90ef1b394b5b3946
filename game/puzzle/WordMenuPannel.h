#pragma once
// The idiom book: every kept idiom under the first letter of its reading, three to a row, with the
// count against the limit. Only the 400-unit pages near the view have items; items are pooled.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class IdiomWord;

class WordMenuPannel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "WordMenu/WordMenu";
    static constexpr float kPage = 400;

    struct WordData {
        std::string word;
        engine::Vector2 pos;
        int page = 0;
    };
    struct Header {
        std::string key;
        float y = 0;
    };

    engine::Handle<engine::ScrollRect> wordScroller;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::Text> numLabel;
    engine::Handle<engine::GameObject> tips;
    engine::Handle<engine::Text> headerItemRender;
    engine::Handle<IdiomWord> wordItemRender;
    engine::Handle<engine::RectTransform> wordPool;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::CanvasGroup> cg;
    std::map<std::string, engine::Handle<engine::Text>> headCache;
    std::map<std::string, engine::Handle<IdiomWord>> itemCache;
    std::map<std::string, WordData> wordDatas;

    static engine::Task<engine::GameObject*> Show();
    // The group of an idiom: the first letter of its reading without a tone mark, "其他" without one.
    static std::string GroupKey(const std::string& pron, bool hasInfo);
    // Places every idiom of the book; answers the headers and the content height.
    static std::vector<Header> Layout(const std::set<std::string>& book, std::map<std::string, WordData>& datas,
                                      float& height);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    engine::Task<void> OnShow() override;
    void OnClose();
    void OnScroll();
    void SortWords();

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
