#include "host/DeviceId.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <random>

namespace host {

bool DeviceId::IsValid(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& file) {
    // The id and perhaps a line end; anything longer is not ours.
    engine::FileText read = engine::ReadFileText(file, 64);
    if (read.text) {
        std::string id = *read.text;
        if (!id.empty() && id.back() == '\n') id.pop_back();
        if (IsValid(id)) return id;
    }
    if (!read.missing) {
        // The desktop account is this id: the damaged file is kept for whoever can mend it.
        const std::string why = read.text ? "not a device id" : read.error;
        if (!engine::SetFileAside(file, "device id file", why)) {
            engine::LogError("the device id is made for this run only");
            return MakeId();
        }
    }
    std::string id = MakeId();
    if (!engine::WriteFileAtomic(file, id)) engine::LogError("cannot keep the device id in " + file.string());
    return id;
}

std::string DeviceId::MakeId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = device();
        for (int k = 0; k < 4; ++k) {
            id += kHex[(word >> 4) & 0xF];
            id += kHex[word & 0xF];
            word >>= 8;
        }
    }
    return id;
}

} // namespace host
