#pragma once
// Log helpers that stamp the time of day, and a component that records log messages for an
// on-screen console and can append them to a file.

#include "engine/Component.h"
#include "engine/Log.h"
#include "game/core/LogText.h"

#include <mutex>
#include <string>
#include <vector>

namespace game {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogInfo {
    std::string logString;
    std::string stackTrace;
    LogType logType = LogType::Log;
    float height = 0;
};

class Log : public engine::Component {
public:
    static void Info(const std::vector<std::string>& parts);
    static void Warn(const std::vector<std::string>& parts);
    static void Error(const std::vector<std::string>& parts);
    static void Info(const std::string& text) { WriteLog(LogType::Log, text); }
    static void Warn(const std::string& text) { WriteLog(LogType::Warning, text); }
    static void Error(const std::string& text) { WriteLog(LogType::Error, text); }
    // Any value by its text, "null" for none (LogText.h).
    template <class T>
    static void Info(const T& value) { WriteLog(LogType::Log, LogText(value)); }
    template <class T>
    static void Warn(const T& value) { WriteLog(LogType::Warning, LogText(value)); }
    template <class T>
    static void Error(const T& value) { WriteLog(LogType::Error, LogText(value)); }
    // "[H:mm:ss] text" in local time, at the level of the type.
    static void WriteLog(LogType type, const std::string& text);

    // Finds or creates "Engine/Logger" with this component.
    static void Initialize(bool showLog);
    static Log* Instance();
    static bool ShowLog();
    static void SetShowLog(bool show);

    static constexpr int MaxMessage = 100;
    bool IsShowLog = true;
    bool FollowNewLine = false;
    std::string gmCode = "Enter GM Code";
    // Which message types the console lists, and whether its list is open.
    bool toggle_info = true, toggle_exception = true, toggle_warn = true, toggle_error = true;
    bool toggle_on = false;

    std::vector<LogInfo> messages() const;
    const std::string& outpath() const { return outpath_; }
    // Appends every recorded message to the log file, removing each as it is written.
    void SaveLog();
    void HandleLog(const std::string& text, const std::string& stackTrace, LogType type);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildConsole();
    void RefreshConsole();

    engine::Handle<engine::GameObject> list_;
    engine::Handle<engine::Component> listText_;
    size_t shownVersion_ = 0;
    size_t version_ = 0;       // grows with every recorded message
    mutable std::mutex mutex_; // the platform may deliver messages on other threads
    std::vector<LogInfo> messages_;
    std::string outpath_;
    int sinkId_ = 0;
};

} // namespace game
