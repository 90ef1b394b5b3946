#pragma once
// The platform log: levels, pluggable sinks, and a capture for tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogMessage {
    LogLevel level;
    std::string text;
};

class Logger {
public:
    using Sink = std::function<void(const LogMessage&)>;

    static Logger& Get();

    void Write(LogLevel level, std::string_view text);

    // The console sink prints messages at or above this level to stderr.
    void SetConsoleLevel(LogLevel level);
    // Appends every message to this file; empty closes it.
    void SetFile(const std::string& path);

    int AddSink(Sink sink);
    void RemoveSink(int id);

private:
    Logger();
    struct Impl;
    Impl* impl_; // lives for the process; the logger is never torn down
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// Records every message written while it lives; tests assert on what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& messages() const { return messages_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { messages_.clear(); }

private:
    std::vector<LogMessage> messages_;
    int sinkId_;
};

} // namespace engine
