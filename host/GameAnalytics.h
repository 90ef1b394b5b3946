#pragma once
// The game analytics stand-in: events whose properties are all texts. Events sent before Start
// are kept like any other.

#include "host/AnalyticsSink.h"

#include <map>
#include <memory>
#include <string>

namespace host {

class GameAnalytics {
public:
    void SetSink(std::shared_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }
    // The application key is an account value and is not written anywhere.
    void Start(const std::string& appKey, const std::string& channel);
    void Event(const std::string& event, const std::map<std::string, std::string>& properties);
    bool started() const { return started_; }
    const std::string& channel() const { return channel_; }

private:
    std::shared_ptr<AnalyticsSink> sink_;
    bool started_ = false;
    std::string channel_;
};

} // namespace host
