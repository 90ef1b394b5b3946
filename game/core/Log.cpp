#include "game/core/Log.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <ctime>
#include <fstream>

namespace game {

namespace {

struct LogState {
    bool showLog = true;
    engine::Handle<Log> instance;
};

LogState& S() {
    return engine::Runtime::Current().Singleton<LogState>();
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '|';
        out += parts[i];
    }
    return out;
}

std::string Stamp() {
    std::string now;
    if (engine::Runtime::Exists()) {
        auto& clock = engine::Runtime::Current().wallClock();
        std::time_t t = static_cast<std::time_t>(clock.NowUnixMs() / 1000 + clock.UtcOffsetSeconds());
        std::tm tm{};
        gmtime_r(&t, &tm);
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
    S().instance = log;
    SetShowLog(showLog);
}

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

void Log::SetShowLog(bool show) {
    S().showLog = show;
    if (auto* log = Instance()) log->IsShowLog = show;
}

void Log::Awake() {
    outpath_ = (engine::Runtime::Current().dataDir() / "outLog.txt").string();
    IsShowLog = S().showLog;
    sinkId_ = engine::Logger::Get().AddSink([this](const engine::LogMessage& m) {
        LogType type = m.level == engine::LogLevel::Error     ? LogType::Error
                       : m.level == engine::LogLevel::Warning ? LogType::Warning
                                                              : LogType::Log;
        HandleLog(m.text, "", type);
    });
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
    if (messages_.size() > static_cast<size_t>(MaxMessage)) messages_.erase(messages_.begin());
}

std::vector<LogInfo> Log::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void Log::SaveLog() {
    std::lock_guard lock(mutex_);
    std::ofstream out(outpath_, std::ios::app | std::ios::binary);
    if (!out) {
        engine::LogError("cannot append to " + outpath_);
        return;
    }
    while (!messages_.empty()) {
        out << messages_.front().logString << '\n';
        messages_.erase(messages_.begin());
    }
}

} // namespace game
