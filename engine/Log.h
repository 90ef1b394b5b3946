#pragma once
// The platform log: levels, pluggable sinks, and a capture for tests.

#include <cstdint>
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
    // Appends every message to this file; empty closes it. A file grown past `maxBytes` is
    // rolled over: it becomes "<path>.1" (the one before that is dropped) and a new one begins.
    static constexpr uint64_t kMaxFileBytes = 2u << 20;
    void SetFile(const std::string& path, uint64_t maxBytes = kMaxFileBytes);

    int AddSink(Sink sink);
    void RemoveSink(int id);

private:
    Logger();
    struct Impl;
    Impl* impl_; // lives for the process; the logger is never torn down
};

// Moves `file` to "<file>.1" when it holds `maxBytes` or more; false when it stays (smaller, or
// the move failed).
bool RollOver(const std::string& file, uint64_t maxBytes);

// The head of an outside text (a record, a reply) for a log line, with its length: the log says
// what arrived without keeping all of it.
std::string LogExcerpt(std::string_view text, size_t keep = 160);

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
