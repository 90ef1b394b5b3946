/*
 * Sends each message to stderr if its level is high enough, then to the log file if one is open,
 * then to the registered sinks. One mutex guards the state in Impl, and a write releases it before
 * calling the sinks. The file's size is counted in memory, so writes decide on a roll-over without
 * asking the disk. LogCapture is one more sink, registered for as long as it lives.
 */
#include "engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace engine {

struct Logger::Impl {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Warning;
    std::ofstream file;
    std::string path;
    uint64_t maxBytes = 0;
    uint64_t bytes = 0; // in the file now
    std::map<int, Sink> sinks;
    int nextId = 1;
};

Logger::Logger() : impl_(new Impl) {}

// Built on first use, so logging works even from other static initialisers.
Logger& Logger::Get() {
    static Logger logger;
    return logger;
}

static const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Logger::Write(LogLevel level, std::string_view text) {
    LogMessage msg{level, std::string(text)};
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(impl_->mutex);
        if (level >= impl_->consoleLevel)
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), msg.text.c_str());
        if (impl_->file.is_open()) {
            impl_->file << '[' << LevelName(level) << "] " << msg.text << '\n';
            impl_->file.flush();
            // The 12 covers tag and line end: the longest, "[warning] " plus the newline, is 11
            // characters.
            impl_->bytes += msg.text.size() + 12;
            if (impl_->bytes >= impl_->maxBytes) {
                impl_->file.close();
                // A limit of 0 moves the file whatever its size. It is closed first because some
                // platforms refuse to rename an open file.
                RollOver(impl_->path, 0);
                impl_->file.open(impl_->path, std::ios::trunc);
                impl_->bytes = 0;
            }
        }
        // A copy, so a sink removed during delivery may still get this message.
        sinks = impl_->sinks;
    }
    // Sinks run outside the lock so a sink may log or remove itself.
    for (auto& [id, sink] : sinks)
        sink(msg);
}

void Logger::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(impl_->mutex);
    impl_->consoleLevel = level;
}

void Logger::SetFile(const std::string& path, uint64_t maxBytes) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->file.is_open()) impl_->file.close();
    impl_->path = path;
    impl_->maxBytes = maxBytes;
    impl_->bytes = 0;
    if (path.empty()) return;
    // Done before opening, so a file already full from an earlier run is moved away; a smaller one
    // is appended to and its size starts the count.
    RollOver(path, maxBytes);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    impl_->bytes = ec ? 0 : size;
    impl_->file.open(path, std::ios::app);
}

bool RollOver(const std::string& file, uint64_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size < maxBytes) return false;
    std::filesystem::rename(file, file + ".1", ec);
    return !ec;
}

std::string LogExcerpt(std::string_view text, size_t keep) {
    if (text.size() <= keep) return std::string(text);
    // Cut on a character boundary, so the line stays valid UTF-8.
    size_t cut = keep;
    // UTF-8 continuation bytes look like 10xxxxxx. With keep = 4 and "abcéd", text[4] is the
    // second byte of é, so cut steps back to 3 and "abc" is kept.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

int Logger::AddSink(Sink sink) {
    std::lock_guard lock(impl_->mutex);
    // Ids count up and are not reused after removal; the map therefore calls sinks in the order
    // they were added.
    int id = impl_->nextId++;
    impl_->sinks.emplace(id, std::move(sink));
    return id;
}

void Logger::RemoveSink(int id) {
    std::lock_guard lock(impl_->mutex);
    impl_->sinks.erase(id);
}

void LogInfo(std::string_view text) {
    Logger::Get().Write(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
    Logger::Get().Write(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
    Logger::Get().Write(LogLevel::Error, text);
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the destructor must unregister it and the object cannot be copied.
    sinkId_ = Logger::Get().AddSink([this](const LogMessage& m) { messages_.push_back(m); });
}

LogCapture::~LogCapture() {
    Logger::Get().RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& m : messages_)
        if (m.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& m : messages_)
        if (m.level == level && m.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& m : messages_)
        n += m.level == level;
    return n;
}

} // namespace engine
