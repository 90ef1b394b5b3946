#include "host/JsonLinesSink.h"

#include "engine/Log.h"

namespace host {

JsonLinesSink::JsonLinesSink(std::filesystem::path file, uint64_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    engine::RollOver(file_.string(), maxBytes_);
    const auto size = std::filesystem::file_size(file_, ec);
    bytes_ = ec ? 0 : size;
    out_.open(file_, std::ios::app | std::ios::binary);
}

void JsonLinesSink::Write(const nlohmann::ordered_json& record) {
    if (out_) {
        const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        out_ << line << '\n';
        out_.flush();
        bytes_ += line.size() + 1;
        if (bytes_ >= maxBytes_) {
            out_.close();
            engine::RollOver(file_.string(), 0);
            out_.open(file_, std::ios::trunc | std::ios::binary);
            bytes_ = 0;
        }
    }
    if (!out_ && !reported_) {
        reported_ = true;
        engine::LogError("analytics: cannot write " + file_.string());
    }
}

} // namespace host
