/*
 * Stamps log lines, hands them to the engine logger and shows what that logger emits in an
 * on-screen console. The path is a loop: the static calls end in the engine logger, and the sink
 * added in Awake brings its messages back into a bounded list, so lines logged directly through
 * the engine appear too. One mutex guards the list and its version counter, and LateUpdate redraws
 * the text when the counter has moved. The show flag lives in per-runtime state as well as in the
 * component.
 */
#include "game/core/Log.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <ctime>
#include <fstream>

namespace game {

namespace {

// Held outside the component so that the show flag can be set before a Log exists; Awake copies it
// from here.
struct LogState {
    bool showLog = true;
    engine::Handle<Log> instance;
};

LogState& S() {
    return engine::Runtime::Current().Singleton<LogState>();
}

// {"a", "b"} gives "a|b" and an empty list gives the empty text; a '|' inside a part is not
// escaped.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '|';
        out += parts[i];
    }
    return out;
}

// Gives, for example, "9:05:07", with the hour unpadded. Without a runtime there is no clock, so
// the result is empty and a line starts with "[]".
std::string Stamp() {
    std::string now;
    if (engine::Runtime::Exists()) {
        auto& clock = engine::Runtime::Current().wallClock();
        std::tm tm = clock.LocalTime(clock.NowUnixMs() / 1000);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
        now = buf;
    }
    return now;
}

} // namespace

void Log::Info(const std::vector<std::string>& parts) {
    WriteLog(LogType::Log, Join(parts));
}
void Log::Warn(const std::vector<std::string>& parts) {
    WriteLog(LogType::Warning, Join(parts));
}
void Log::Error(const std::vector<std::string>& parts) {
    WriteLog(LogType::Error, Join(parts));
}

// Exception and Assert go out at the engine's error level, so the sink gets them back as plain
// errors.
void Log::WriteLog(LogType type, const std::string& text) {
    std::string line = "[" + Stamp() + "] " + text;
    switch (type) {
    case LogType::Error:
    case LogType::Exception:
    case LogType::Assert:
        engine::LogError(line);
        break;
    case LogType::Warning:
        engine::LogWarning(line);
        break;
    case LogType::Log:
        engine::LogInfo(line);
        break;
    }
}

void Log::Initialize(bool showLog) {
    auto* logger = engine::GameObject::Find("Engine/Logger");
    if (!logger) {
        auto* engineRoot = engine::GameObject::Find("Engine");
        if (!engineRoot) engineRoot = engine::GameObject::Create("Engine");
        logger = engine::GameObject::Create("Logger", engineRoot);
    }
    Log* log = logger->GetComponent<Log>();
    if (!log) log = logger->AddComponent<Log>();
    // Stored before SetShowLog, which reaches the component through Instance().
    S().instance = log;
    SetShowLog(showLog);
}

// Looks the component up again while the handle is empty; the answer is null when there is no
// logger object or it has no Log.
Log* Log::Instance() {
    auto& s = S();
    if (!s.instance) {
        if (auto* logger = engine::GameObject::Find("Engine/Logger"))
            s.instance = logger->GetComponent<Log>();
    }
    return s.instance.Get();
}

bool Log::ShowLog() {
    return S().showLog;
}

// Both copies are written because HandleLog tests the component's one. Switching it off stops the
// collecting, so messages logged meanwhile never reach the list.
void Log::SetShowLog(bool show) {
    S().showLog = show;
    if (auto* log = Instance()) log->IsShowLog = show;
}

void Log::Awake() {
    outpath_ = (engine::Runtime::Current().dataDir() / "outLog.txt").string();
    IsShowLog = S().showLog;
    // The sink captures this, so OnDestroy has to remove it before the component goes away.
    sinkId_ = engine::Logger::Get().AddSink([this](const engine::LogMessage& m) {
        LogType type = m.level == engine::LogLevel::Error     ? LogType::Error
                       : m.level == engine::LogLevel::Warning ? LogType::Warning
                                                              : LogType::Log;
        HandleLog(m.text, "", type);
    });
    BuildConsole();
}

void Log::OnDestroy() {
    engine::Logger::Get().RemoveSink(sinkId_);
}

void Log::HandleLog(const std::string& text, const std::string& stackTrace, LogType type) {
    if (!IsShowLog) return;
    LogInfo info{text, stackTrace, type, 0};
    if (type == LogType::Exception) info.logString = "[" + Stamp() + "]" + text + "\n" + stackTrace;
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(info));
    ++version_;
    // Drops the oldest entry once the limit is passed, so the list holds at most MaxMessage
    // entries.
    if (messages_.size() > static_cast<size_t>(MaxMessage)) messages_.erase(messages_.begin());
}

// Returns a copy taken under the lock, so the caller can walk it while new messages arrive.
std::vector<LogInfo> Log::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void Log::SaveLog() {
    std::lock_guard lock(mutex_);
    // Appends to what earlier saves wrote; binary mode keeps '\n' as a single byte on every
    // platform.
    std::ofstream out(outpath_, std::ios::app | std::ios::binary);
    if (!out) {
        engine::LogError("cannot append to " + outpath_);
        return;
    }
    while (!messages_.empty()) {
        out << messages_.front().logString << '\n';
        // Written entries leave the list, so the next save does not repeat them.
        messages_.erase(messages_.begin());
    }
    // Makes an open console redraw without the saved entries.
    ++version_;
}

namespace {

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Rect area,
                        engine::Color colour) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* t = go->transform();
    t->anchorMin = t->anchorMax = t->pivot = {0, 1}; // areas are given from the top-left corner
    // The y axis points up, so an area 30 below the top edge gets y = -30.
    t->anchoredPosition = {area.x, -area.y};
    t->sizeDelta = {area.width, area.height};
    go->AddComponent<engine::Image>()->color = colour;
    return go;
}

engine::Text* Label(engine::GameObject* parent, const std::string& text, int size) {
    auto* go = engine::GameObject::Create("Label", parent);
    go->transform()->FillParent();
    auto* label = go->AddComponent<engine::Text>();
    label->fontSize = size;
    label->color = engine::Color::White();
    // Markup inside a message is shown as typed.
    label->supportRichText = false;
    // Lets clicks through to the button or toggle the label lies on.
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

} // namespace

// The on-screen console: a "ShowLog" switch, the type filters, the message list and the GM field.
void Log::BuildConsole() {
    auto* root = engine::GameObject::Create("Console", gameObject());
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 32000;
    float height = static_cast<float>(engine::Screen::Get().height) - 40;
    engine::Rect area{10, 30, 450, height}; // the console's area, from the top-left of the screen
    auto* showLog = Box("ShowLog", root, {area.x, area.y, 140, 44}, {0, 0, 0, 0.6f});
    Label(showLog, "ShowLog", 20);
    showLog->AddComponent<engine::Button>()->onClick.AddListener([this] {
        toggle_on = !toggle_on;
        if (list_) list_->SetActive(toggle_on);
    });
    auto* list = Box("List", root, {area.x, area.y + 50, area.width, area.height - 50}, {0, 0, 0, 0.6f});
    list_ = list;
    struct Filter {
        const char* name;
        bool Log::*flag;
    };
    const Filter filters[] = {{"Info", &Log::toggle_info},
                              {"Warn", &Log::toggle_warn},
                              {"Error", &Log::toggle_error},
                              {"Exception", &Log::toggle_exception}};
    for (int i = 0; i < 4; ++i) {
        // The boxes start at x = 8, 118, 228 and 338; the last ends at 442, inside the 450 wide
        // list.
        auto* box = Box(filters[i].name, list, {8.f + i * 110, 8, 104, 36}, {0.3f, 0.3f, 0.3f, 0.9f});
        Label(box, filters[i].name, 18);
        auto* toggle = box->AddComponent<engine::Toggle>();
        toggle->SetIsOnWithoutNotify(this->*filters[i].flag);
        // Copied by value because the filters array is gone by the time the listener runs.
        bool Log::*flag = filters[i].flag;
        toggle->onValueChanged.AddListener([this, flag](bool on) {
            this->*flag = on;
            // A value the counter does not reach in practice, so the next refresh redraws with the
            // new filter even if no message came in.
            shownVersion_ = ~size_t{0};
        });
    }
    // For an area height of 1040 the list is 990 high: messages run from 52 to 938, and the GM
    // field from 946 to 982.
    auto* messages = Box("Messages", list, {8, 52, area.width - 16, area.height - 50 - 104}, {0, 0, 0, 0});
    listText_ = Label(messages, "", 16);
    Label(Box("GmCode", list, {8, area.height - 50 - 44, area.width - 16, 36}, {1, 1, 1, 0.15f}), gmCode, 18);
    list->SetActive(toggle_on);
}

// A closed console costs no text building; the version check catches up after it opens.
void Log::LateUpdate() {
    if (toggle_on) RefreshConsole();
}

void Log::RefreshConsole() {
    auto* label = dynamic_cast<engine::Text*>(listText_.Get());
    if (!label) return;
    std::lock_guard lock(mutex_);
    if (shownVersion_ == version_) return;
    shownVersion_ = version_;
    std::string text;
    constexpr size_t kShown = 40; // the newest ones that fit the list
    // With 100 messages the walk starts at 60, with 25 at 0. The filters apply after this cut, so
    // fewer than 40 lines may show even when older ones would match.
    size_t first = messages_.size() > kShown ? messages_.size() - kShown : 0;
    for (size_t i = first; i < messages_.size(); ++i) {
        const LogInfo& m = messages_[i];
        // Assert has no filter of its own and follows the error one.
        bool shown = m.logType == LogType::Log         ? toggle_info
                     : m.logType == LogType::Warning   ? toggle_warn
                     : m.logType == LogType::Exception ? toggle_exception
                                                       : toggle_error;
        if (shown) text += m.logString + "\n";
    }
    label->SetText(text);
}

} // namespace game
