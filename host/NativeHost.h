#pragma once
// The phone's native host as the game sees it: methods called by name with zero to two string
// arguments, each answering a string or none at once; work that ends later is answered by a
// message (a name and one string) to the game's callback object. Answers wait in the host's queue
// and go to the receiver in the input step of a frame, in the order they fall due (ties in sending
// order); without a receiver they stay queued.

#include "host/TimedQueue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class NativeHost {
public:
    using Receiver = std::function<void(const std::string& message, const std::string& payload)>;

    NativeHost() = default;
    virtual ~NativeHost() = default;
    NativeHost(const NativeHost&) = delete;
    NativeHost& operator=(const NativeHost&) = delete;

    std::optional<std::string> Call(std::string_view method);
    std::optional<std::string> Call(std::string_view method, std::string_view arg);
    std::optional<std::string> Call(std::string_view method, std::string_view arg1, std::string_view arg2);

    void SetReceiver(Receiver receiver);
    // Queues an answer `delaySeconds` from now on the frame clock.
    void Send(std::string message, std::string payload, double delaySeconds = 0);
    size_t pendingAnswers() const { return queued_; }

protected:
    virtual std::optional<std::string> OnCall(std::string_view method, const std::vector<std::string>& args) = 0;

private:
    void Deliver(const std::string& message, const std::string& payload);
    void Flush();

    Receiver receiver_;
    TimedQueue queue_;
    // Answers that fell due before a receiver was set, oldest first.
    std::vector<std::pair<std::string, std::string>> held_;
    size_t queued_ = 0;
};

} // namespace host
