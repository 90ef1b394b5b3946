#include "host/JsonLinesSink.h"

#include "engine/Log.h"

namespace host {

JsonLinesSink::JsonLinesSink(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    out_.open(file_, std::ios::app | std::ios::binary);
}

void JsonLinesSink::Write(const nlohmann::ordered_json& record) {
    if (out_) {
        out_ << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        out_.flush();
    }
    if (!out_ && !reported_) {
        reported_ = true;
        engine::LogError("analytics: cannot write " + file_.string());
    }
}

} // namespace host
