#pragma once
// One file of a bundle update: a HEAD request for its length, then ranged GETs that append to
// the partial file from where it ends, when the bytes there belong to the same version (the
// Versions record); otherwise the file starts over. The bytes go straight to the file, so a large
// bundle is never held in memory. A failed, refused, timed-out or over-long reply ends the
// download done with the reason in `error`; the bytes written so far stay for a later resume.

#include "engine/Event.h"
#include "game/app/assets/WebLimits.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

namespace game {

class Download {
public:
    enum class State { HeadRequest = 0, BodyRequest = 1, FinishRequest = 2, Completed = 3 };

    // No bundle of ours comes near this; a longer length from a server is refused.
    static constexpr int64_t kMaxFileBytes = int64_t{1} << 30;

    Download();
    ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    engine::Event<float> onProgress{"Download.onProgress"};
    engine::Event<> completed{"Download.completed"};
    float progress = 0;
    bool isDone = false;
    std::string error;
    int64_t maxlen = 0; // the length the server gave
    int64_t len = 0;    // bytes in the file
    int64_t index = 0;  // bytes of the current reply written
    std::string url;
    std::string path;     // the file's name in the version lists
    std::string savePath; // where its bytes are written
    std::string version;  // empty for the platform manifest bundle: always fetched whole
    State state = State::HeadRequest;

    void Start();
    void Stop();
    // Advances the download once; nothing once it is done.
    void Update();

    // Takes one chunk of the body; false stops the transfer (the reason is in `error`).
    bool WriteBuffer(std::string_view chunk);

private:
    void Fail(std::string why);
    void OnHeadDone();
    void OnBodyDone();

    std::unique_ptr<engine::WebRequest> request_;
    std::fstream fs_;
    RequestWatch watch_;
    bool replyChecked_ = false;
};

} // namespace game
