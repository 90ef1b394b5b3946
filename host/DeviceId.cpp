#include "host/DeviceId.h"

#include "engine/Log.h"

#include <fstream>
#include <random>

namespace host {

bool DeviceId::IsValid(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& file) {
    {
        std::ifstream in(file, std::ios::binary);
        char buffer[33] = {};
        if (in.read(buffer, 32) || in.gcount() > 0) {
            std::string id(buffer, static_cast<size_t>(in.gcount()));
            if (IsValid(id)) return id;
            engine::LogWarning("device id file " + file.string() + " is damaged; making a new id");
        }
    }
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
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id;
        if (!out) engine::LogError("cannot keep the device id in " + file.string());
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) engine::LogError("cannot keep the device id in " + file.string());
    return id;
}

} // namespace host
