// The fake server's bundle files: HEAD, byte ranges and the faults a download must survive.
#include "tests/support/FakeGameServer.h"

#include <httplib.h>

#include <algorithm>

namespace testsupport {

bool FakeGameServer::ServeBundleFile(const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.path.size() > 1 ? req.path.substr(1) : "";
    std::unique_lock lock(mutex_);
    auto it = bundleFiles_.find(path);
    if (it == bundleFiles_.end()) return false;
    bundleRequests_.push_back({req.method, path, req.get_header_value("Range")});
    ServedBundle& served = it->second;
    BundleFault fault = served.fault;
    const bool anyMethod = fault == BundleFault::Stall || fault == BundleFault::HugeLength;
    if (!anyMethod && req.method != "GET") fault = BundleFault::None;
    if (fault != BundleFault::None && served.times > 0 && --served.times == 0) served.fault = BundleFault::None;
    if (fault == BundleFault::Stall) {
        if (!WaitReleased(lock)) return true;
    }
    std::string bytes = served.bytes;
    if (fault == BundleFault::Corrupt && !bytes.empty()) bytes[bytes.size() / 2] ^= 0x5a;
    const size_t cutAt = fault == BundleFault::Cut ? served.cutAt : bytes.size();
    lock.unlock();
    if (fault == BundleFault::HugeLength && req.method == "HEAD") {
        // Only the length header goes out: a HEAD sends no body.
        res.set_content_provider(size_t{4} << 30, "application/octet-stream",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return true;
    }
    // httplib cuts the requested range out of the full length it is given.
    res.status = req.ranges.empty() ? 200 : 206;
    res.set_header("Accept-Ranges", "bytes");
    res.set_content_provider(bytes.size(), "application/octet-stream",
                             [bytes, cutAt](size_t offset, size_t length, httplib::DataSink& sink) {
                                 const size_t end = std::min(offset + length, cutAt);
                                 if (offset >= end) return false;
                                 return sink.write(bytes.data() + offset,
                                                   std::min<size_t>(end - offset, 16384));
                             });
    return true;
}

void FakeGameServer::SetBundleFile(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    bundleFiles_[path].bytes = std::move(bytes);
}

void FakeGameServer::SetBundleFault(const std::string& path, BundleFault fault, size_t cutAt, int times) {
    std::lock_guard lock(mutex_);
    auto& served = bundleFiles_[path];
    served.fault = fault;
    served.cutAt = cutAt;
    served.times = times;
}

std::vector<FakeGameServer::BundleRequest> FakeGameServer::BundleRequests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<BundleRequest> out;
    for (const auto& r : bundleRequests_)
        if (r.path == path) out.push_back(r);
    return out;
}

} // namespace testsupport
