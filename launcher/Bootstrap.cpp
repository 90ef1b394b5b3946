#include "launcher/Bootstrap.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace bootstrap {

namespace {

// The switch and the manifest are a line or two; anything longer is not ours.
constexpr std::streamsize kMaxSmallFile = 4096;

bool ReadSmall(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(static_cast<size_t>(kMaxSmallFile) + 1, '\0');
    in.read(out.data(), kMaxSmallFile + 1);
    out.resize(static_cast<size_t>(in.gcount()));
    return out.size() <= static_cast<size_t>(kMaxSmallFile);
}

} // namespace

std::string ArchAbi() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__i386__)
    return "x86";
#elif defined(__arm__)
    return "armv7l";
#else
    return "unknown";
#endif
}

fs::path DataDir(int argc, char** argv) {
    fs::path chosen;
    // As the engine reads it: the last --data-dir wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--data-dir") == 0 && *argv[i + 1]) chosen = argv[i + 1];
    if (!chosen.empty()) return chosen;
    if (const char* v = std::getenv("XDG_DATA_HOME"); v && *v) return fs::path(v) / "idiom-crossword";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local/share" / "idiom-crossword";
}

fs::path InstalledLibrary(const fs::path& exeDir) {
    std::error_code ec;
    fs::path beside = exeDir / kLibraryName;
    if (fs::exists(beside, ec)) return beside;
    return exeDir.parent_path() / "lib" / "idiom-crossword" / kLibraryName;
}

std::optional<fs::path> SwitchedDir(const fs::path& dataDir) {
    std::string text;
    if (!ReadSmall(dataDir / kSwitchFile, text)) return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return std::nullopt;
    return fs::path(text);
}

std::string UseDataDir(const fs::path& dataDir, const std::string& codeDir) {
    std::error_code ec;
    const fs::path file = dataDir / kSwitchFile;
    if (codeDir.empty()) {
        fs::remove(file, ec);
        return ec ? "cannot remove " + file.string() + ": " + ec.message() : "";
    }
    fs::path dir = fs::weakly_canonical(codeDir, ec);
    if (ec || !fs::is_directory(dir, ec)) return "no folder " + codeDir;
    if (!fs::is_regular_file(dir / kLibraryName, ec)) return "no game library in " + dir.string();
    std::string error;
    if (DeclaredVersion(dir, error).empty()) return error;
    // Written beside and renamed over, so a start never reads half a switch.
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << dir.string() << '\n';
        out.flush();
        if (!out) return "cannot write " + part.string();
    }
    fs::rename(part, file, ec);
    return ec ? "cannot write " + file.string() + ": " + ec.message() : "";
}

std::string DeclaredVersion(const fs::path& codeDir, std::string& error) {
    std::string text;
    const fs::path path = codeDir / kManifestFile;
    if (!ReadSmall(path, text)) {
        error = "no readable " + path.string();
        return {};
    }
    auto json = nlohmann::json::parse(text, nullptr, false);
    auto it = json.is_object() ? json.find("version") : json.end();
    if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) {
        error = path.string() + " declares no version";
        return {};
    }
    return it->get<std::string>();
}

bool VerifyEd25519(std::string_view publicKey, std::string_view data, std::string_view signature) {
    if (publicKey.size() != 32 || signature.size() != 64) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.data()), publicKey.size()),
        EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

std::string FromHex(std::string_view hex) {
    if (hex.size() % 2) return {};
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return {};
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

} // namespace bootstrap
