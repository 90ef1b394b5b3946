/*
 * Answers host calls from a JSON script and records each call with its arguments. LoadScript
 * checks the whole text through ReadStep before it replaces the method scripts and sends the
 * unasked messages; OnCall then walks the steps of the called method, returns the step's result
 * and hands its answer to Send, which delivers it later through the base class. The position in a
 * method's steps is kept per method, so calls to one do not advance another.
 */
#include "host/ScriptedHost.h"

#include "engine/JsonText.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace host {

namespace {

using Json = nlohmann::json;

constexpr double kMaxDelay = 86400;
constexpr long kMaxRepeat = 1'000'000;

// One step as read from the text, used both for method steps and for unasked messages. A message
// needs `answer`, while its `result` and `repeat` are not used.
struct ParsedStep {
    std::optional<std::string> result;
    std::optional<std::string> answer;
    std::string payload;
    double delay = 0;
    std::optional<long> repeat;
};

// Fills `out` member by member, so after a failure it may be half filled and the callers drop it.
// `where` begins the error text, for example "PlayRewardAD step 2".
bool ReadStep(const Json& j, ParsedStep& out, std::string& error, const std::string& where) {
    if (!j.is_object()) {
        error = where + ": a step must be an object";
        return false;
    }
    for (auto& [key, value] : j.items()) {
        if (key == "return") {
            // Null and a missing "return" end the same way, as no result, which differs from an
            // empty string.
            if (value.is_null()) out.result.reset();
            else if (value.is_string()) out.result = value.get<std::string>();
            else {
                error = where + ": \"return\" must be a string or null";
                return false;
            }
        } else if (key == "answer") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                error = where + ": \"answer\" must name a message";
                return false;
            }
            out.answer = value.get<std::string>();
        } else if (key == "payload") {
            if (!value.is_string()) {
                error = where + ": \"payload\" must be a string";
                return false;
            }
            out.payload = value.get<std::string>();
        } else if (key == "delay") {
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
                value.get<double>() > kMaxDelay) {
                error = where + ": \"delay\" must be seconds from 0 to 86400";
                return false;
            }
            out.delay = value.get<double>();
        } else if (key == "repeat") {
            // Whole numbers only: 2 is accepted, while 2.0 is refused because JSON reads it as a
            // floating-point value.
            if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > kMaxRepeat) {
                error = where + ": \"repeat\" must be a whole number from 1 to 1000000";
                return false;
            }
            out.repeat = static_cast<long>(value.get<int64_t>());
        } else {
            error = where + ": unknown member \"" + key + "\"";
            return false;
        }
    }
    return true;
}

} // namespace

bool ScriptedHost::LoadScript(std::string_view text, std::string& error) {
    engine::JsonObjectFault fault{};
    std::optional<Json> parsed = engine::TryParseJsonObject<Json>(text, kMaxScriptBytes, kMaxDepth, fault);
    if (!parsed) {
        error = fault == engine::JsonObjectFault::TooLarge ? "host script is larger than 1 MiB"
                : fault == engine::JsonObjectFault::TooDeep ? "host script nests too deep"
                                                            : "host script is not a JSON object";
        return false;
    }
    Json root = std::move(*parsed);
    // Scripts and messages are gathered here first. Nothing is stored or sent until the last
    // member has passed, so a bad message at the end also leaves the old method scripts in use.
    std::map<std::string, Script, std::less<>> scripts;
    std::vector<ParsedStep> messages;
    for (auto& [key, value] : root.items()) {
        if (key == "calls") {
            if (!value.is_object()) {
                error = "\"calls\" must be an object of methods";
                return false;
            }
            for (auto& [method, steps] : value.items()) {
                Script script;
                // A lone step object becomes a list of one, which makes it the last step: without
                // "repeat" it serves every call.
                const Json list = steps.is_array() ? steps : Json::array({steps});
                if (list.empty()) {
                    error = method + ": no steps";
                    return false;
                }
                for (size_t i = 0; i < list.size(); ++i) {
                    ParsedStep p;
                    if (!ReadStep(list[i], p, error, method + " step " + std::to_string(i + 1))) return false;
                    script.steps.push_back({p.result, p.answer, p.payload, p.delay, p.repeat});
                }
                scripts[method] = std::move(script);
            }
        } else if (key == "messages") {
            if (!value.is_array()) {
                error = "\"messages\" must be a list";
                return false;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                ParsedStep p;
                if (!ReadStep(value[i], p, error, "message " + std::to_string(i + 1))) return false;
                if (!p.answer) {
                    error = "message " + std::to_string(i + 1) + ": \"answer\" is missing";
                    return false;
                }
                messages.push_back(std::move(p));
            }
        } else {
            error = "unknown member \"" + key + "\" in the host script";
            return false;
        }
    }
    scripts_ = std::move(scripts);
    // Sent only once nothing can fail any more. Loading again adds these to answers still waiting
    // from an earlier script, and the recorded calls are kept as well.
    for (auto& m : messages)
        Send(*m.answer, m.payload, m.delay);
    return true;
}

bool ScriptedHost::LoadScriptFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the host script " + file.string();
        return false;
    }
    // Checked before reading, so an oversized file is not pulled into memory just to be refused by
    // LoadScript.
    if (size > kMaxScriptBytes) {
        error = "host script is larger than 1 MiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read the host script " + file.string();
        return false;
    }
    return LoadScript(text.str(), error);
}

std::vector<HostCall> ScriptedHost::CallsTo(std::string_view method) const {
    std::vector<HostCall> out;
    for (auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

std::optional<std::string> ScriptedHost::OnCall(std::string_view method, const std::vector<std::string>& args) {
    // Recorded before the lookup, so calls without a script also appear in calls().
    calls_.push_back({std::string(method), args});
    auto it = scripts_.find(method);
    if (it == scripts_.end()) {
        engine::LogWarning("scripted host: no script for " + std::string(method));
        return std::nullopt;
    }
    Script& s = it->second;
    if (s.next >= s.steps.size()) {
        engine::LogWarning("scripted host: the script of " + std::string(method) + " is used up");
        return std::nullopt;
    }
    const Step step = s.steps[s.next];
    bool last = s.next + 1 == s.steps.size();
    // -1 stands for no limit. With steps A and B and no "repeat", A serves 1 call and B all later
    // ones. If B has "repeat": 2, calls 2 and 3 get B, `next` then passes the end, and call 4 gets
    // none with a warning.
    long serves = step.repeat.value_or(last ? -1 : 1);
    // An unlimited step skips this block, so its use is not counted and `next` stays on it.
    if (serves > 0 && ++s.usedOfNext >= serves) {
        ++s.next;
        s.usedOfNext = 0;
    }
    // Even with delay 0 the answer is queued, so the caller has the immediate result before the
    // message arrives.
    if (step.answer) Send(*step.answer, step.payload, step.delay);
    return step.result;
}

} // namespace host
