#pragma once
// An id made once per installation and kept in a file of the data folder: 32 lower-case hex
// digits from the system's random source.

#include <filesystem>
#include <string>

namespace host {

class DeviceId {
public:
    // The id in `file`; a new one (written there atomically) when the file is missing or holds
    // no valid id, a damaged file being set aside first (and logged). When it cannot be set aside
    // it is left as it is and the new id lasts for this run.
    static std::string LoadOrCreate(const std::filesystem::path& file);
    static bool IsValid(const std::string& id);
    static std::string MakeId();
};

} // namespace host
