#pragma once
// The event analytics stand-in: events with typed properties (whole numbers, booleans, texts),
// super properties that go with every event, user properties, a login id and a distinct id.
// Records go to its sink; without one they are dropped.

#include "host/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace host {

class EventAnalytics {
public:
    using Properties = nlohmann::ordered_json; // an object

    void SetSink(std::shared_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }
    // The id of this installation until a login names the user.
    void SetAnonymousId(std::string id) { anonymousId_ = std::move(id); }

    // Values other than whole numbers, booleans and texts are left out (logged).
    void Track(const std::string& event, const Properties& properties);
    void SetSuperProperties(const Properties& properties);
    void UserSet(const Properties& properties);
    void UserSetOnce(const Properties& properties);
    void Login(const std::string& loginId);
    std::string DistinctId() const { return loginId_.empty() ? anonymousId_ : loginId_; }

    const Properties& superProperties() const { return super_; }

private:
    Properties Typed(const Properties& properties, const std::string& where) const;
    void Write(nlohmann::ordered_json record);

    std::shared_ptr<AnalyticsSink> sink_;
    Properties super_ = Properties::object();
    std::string anonymousId_, loginId_;
};

} // namespace host
