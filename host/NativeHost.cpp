/*
 * Forwards named calls to the subclass's OnCall and carries later answers to the receiver. Send
 * posts to the timed queue; when an answer falls due, Deliver passes it on or, with no receiver,
 * parks it in held_ until SetReceiver flushes it.
 */
#include "host/NativeHost.h"

#include <utility>

namespace host {

std::optional<std::string> NativeHost::Call(std::string_view method) {
    return OnCall(method, {});
}
std::optional<std::string> NativeHost::Call(std::string_view method, std::string_view arg) {
    return OnCall(method, {std::string(arg)});
}
std::optional<std::string> NativeHost::Call(std::string_view method, std::string_view arg1, std::string_view arg2) {
    return OnCall(method, {std::string(arg1), std::string(arg2)});
}

void NativeHost::SetReceiver(Receiver receiver) {
    receiver_ = std::move(receiver);
    Flush();
}

void NativeHost::Send(std::string message, std::string payload, double delaySeconds) {
    ++queued_;
    queue_.Post(delaySeconds, [this, m = std::move(message), p = std::move(payload)] {
        --queued_;
        Deliver(m, p);
    });
}

void NativeHost::Deliver(const std::string& message, const std::string& payload) {
    if (!receiver_) {
        held_.emplace_back(message, payload);
        ++queued_;
        return;
    }
    Flush();
    receiver_(message, payload);
}

void NativeHost::Flush() {
    if (!receiver_) return;
    // Emptied before the loop, so a receiver that triggers another flush does not get the same
    // answers twice.
    auto held = std::exchange(held_, {});
    queued_ -= held.size();
    for (auto& [m, p] : held)
        receiver_(m, p);
}

} // namespace host
