#pragma once
// A host that answers from a script, so tests (and a developer, through the launcher's --script)
// drive login, network changes, videos, purchases and permissions through the same seam as the
// real host. The script is a JSON object:
//
//   {"calls": {"IsWxAppInstalled": {"return": "true"},
//              "PlayRewardAD": [{"answer": "OnVideoComplete", "payload": "0", "repeat": 1},
//                               {"answer": "OnVideoComplete", "payload": "true", "delay": 3}]},
//    "messages": [{"answer": "NetworkResp", "payload": "false", "delay": 10}]}
//
// A method has one step or a list of steps, used in order: a step serves `repeat` calls (one when
// left out, except the last step, which then serves every further call). A step gives the call's
// immediate result ("return": a string, or null/absent for none) and optionally one answer message
// with its payload, sent `delay` seconds after the call. "messages" are sent unasked, `delay`
// seconds after the script is loaded. A call the script does not cover answers none and is logged.

#include "host/NativeHost.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const HostCall&) const = default;
};

class ScriptedHost : public NativeHost {
public:
    static constexpr size_t kMaxScriptBytes = 1 << 20;
    static constexpr int kMaxDepth = 8;

    ScriptedHost() = default;
    // False, with the reason in `error` and nothing changed, for a script that does not parse or
    // has the wrong shape.
    bool LoadScript(std::string_view text, std::string& error);
    bool LoadScriptFile(const std::filesystem::path& file, std::string& error);

    // Every call so far, in order.
    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> CallsTo(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

protected:
    std::optional<std::string> OnCall(std::string_view method, const std::vector<std::string>& args) override;

private:
    struct Step {
        std::optional<std::string> result;
        std::optional<std::string> answer;
        std::string payload;
        double delay = 0;
        std::optional<long> repeat; // none: once, or for ever when last
    };
    struct Script {
        std::vector<Step> steps;
        size_t next = 0;
        long usedOfNext = 0;
    };
    std::map<std::string, Script, std::less<>> scripts_;
    std::vector<HostCall> calls_;
};

} // namespace host
