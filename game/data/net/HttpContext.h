#pragma once
// One call to the game server: what was asked, what came back and how it ended. Failures are
// values: code 0 is success, -1 a network failure, time-out, HTTP error status or unreadable
// reply, any other value the server's "errcode".

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/net/WebRequest.h"
#include "game/core/JsonRecord.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

enum class HttpMethod { POST = 0, GET = 1 };

namespace ResponseCode {
inline constexpr int OK = 0;
inline constexpr int TIMEOUT = -1;
} // namespace ResponseCode

namespace Requets {
class Base;
}

class HttpContext : public std::enable_shared_from_this<HttpContext> {
public:
    using Callback = std::function<void(HttpContext&)>;

    std::string path;
    HttpMethod method = HttpMethod::POST;
    bool isMode = false;
    double sendTime = 0;
    int retry = 0;
    // The request: a record, or else the map of names to values.
    std::shared_ptr<const Requets::Base> request;
    engine::FormFields requestMap;
    std::string responseTxt;
    Json response = Json::object();
    Callback callback;
    std::string error;
    int code = ResponseCode::OK;
    bool dontCallbackOnError = false;
    engine::Handle<engine::GameObject> target;
    bool done = false;

    // The form as it left, common fields included; empty until the call was sent.
    engine::FormFields sentForm;

    HttpContext& DontCallbackOnError() {
        dontCallbackOnError = true;
        return *this;
    }
    HttpContext& SetTarget(engine::GameObject* go) {
        target = go;
        return *this;
    }
    HttpContext& SetCallback(Callback cb) {
        callback = std::move(cb);
        return *this;
    }

    // Checks at once and then every 33 ms until the call has ended.
    engine::Task<std::shared_ptr<HttpContext>> WaitForResponseAsync();
};

using HttpContextPtr = std::shared_ptr<HttpContext>;

} // namespace game
