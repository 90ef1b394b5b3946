// Makes a signed patch from a build: the game library (packed in its own inner archive named for
// the ABI it runs on), the changed resources and a manifest with the patch's version, in one
// archive, and the Ed25519 signature of that archive's bytes beside it.
//
//   patchmaker keygen KEYFILE
//       a new private key (PEM, readable by its owner only) in KEYFILE; its public key, in hex for
//       the build setting IC_PATCH_PUBLIC_KEY, on stdout and in KEYFILE.pub. Keys stay off the repository.
//   patchmaker make --key KEYFILE --library LIB --version V [--abi ABI] [--resources DIR] --out DIR
//       DIR/VersionPatch_V.zip and DIR/VersionPatch_V.zip.sig.

#include "game/app/patch/GameBootstrap.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

int Fail(const std::string& why) {
    std::fprintf(stderr, "patchmaker: %s\n", why.c_str());
    return 1;
}

std::string Hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

std::string PublicHex(EVP_PKEY* key) {
    unsigned char raw[32];
    size_t n = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key, raw, &n) != 1 || n != 32) return {};
    return Hex(raw, n);
}

int KeyGen(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec)) return Fail(file.string() + " exists; a key is never overwritten");
    EVP_PKEY* made = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                   EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &made) != 1)
        return Fail("cannot make a key");
    Key key(made, EVP_PKEY_free);
    const mode_t old = umask(077);
    FILE* out = std::fopen(file.c_str(), "wx");
    umask(old);
    if (!out) return Fail("cannot write " + file.string());
    const bool written = PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(out);
    if (!written) return Fail("cannot write " + file.string());
    const std::string pub = PublicHex(key.get());
    std::ofstream(file.string() + ".pub") << pub << '\n';
    std::printf("%s\n", pub.c_str());
    return 0;
}

Key LoadKey(const fs::path& file, std::string& why) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in) {
        why = "cannot read the key " + file.string();
        return Key(nullptr, EVP_PKEY_free);
    }
    Key key(PEM_read_PrivateKey(in, nullptr, nullptr, nullptr), EVP_PKEY_free);
    std::fclose(in);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        why = file.string() + " is not an Ed25519 private key";
        return Key(nullptr, EVP_PKEY_free);
    }
    return key;
}

bool ReadAll(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// A new archive of `files` (name in the archive -> file on disk, or the bytes themselves).
struct Member {
    fs::path file;
    std::string bytes;
};
bool WriteZip(const fs::path& out, const std::map<std::string, Member>& members, std::string& why) {
    int code = 0;
    zip_t* z = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        why = "cannot make " + out.string();
        return false;
    }
    for (const auto& [name, m] : members) {
        zip_source_t* src = m.file.empty()
                                ? zip_source_buffer(z, m.bytes.data(), m.bytes.size(), 0)
                                : zip_source_file(z, m.file.c_str(), 0, -1);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            why = "cannot add " + name + ": " + zip_strerror(z);
            zip_discard(z);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        why = "cannot write " + out.string() + ": " + zip_strerror(z);
        zip_discard(z);
        return false;
    }
    return true;
}

int Make(const std::map<std::string, std::string>& opt) {
    for (const char* need : {"--key", "--library", "--version", "--out"})
        if (!opt.count(need)) return Fail(std::string("make wants ") + need);
    const std::string version = opt.at("--version");
    for (char c : version)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return Fail("a version is digits and dots: " + version);
    std::string why;
    Key key = LoadKey(opt.at("--key"), why);
    if (!key) return Fail(why);
    const fs::path library = opt.at("--library"), out = opt.at("--out");
    std::error_code ec;
    if (!fs::is_regular_file(library, ec)) return Fail("no library " + library.string());
    const std::string abi = opt.count("--abi") ? opt.at("--abi") : "x86_64";
    fs::create_directories(out, ec);

    const std::string innerName = "lib_" + abi + "_" GAME_LIBRARY_FILE ".zip";
    const fs::path inner = out / innerName;
    if (!WriteZip(inner, {{GAME_LIBRARY_FILE, Member{library, {}}}}, why)) return Fail(why);

    std::map<std::string, Member> members;
    if (opt.count("--resources")) {
        const fs::path root = opt.at("--resources");
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_symlink()) return Fail("a resource is a symbolic link: " + it->path().string());
            if (it->is_regular_file()) members[fs::relative(it->path(), root).generic_string()] = Member{it->path(), {}};
        }
        if (ec) return Fail("cannot read " + root.string() + ": " + ec.message());
    }
    members[innerName] = Member{inner, {}};
    members[GAME_PATCH_MANIFEST] = Member{{}, "{\"version\": \"" + version + "\"}\n"};
    const fs::path archive = out / ("VersionPatch_" + version + ".zip");
    if (!WriteZip(archive, members, why)) return Fail(why);
    fs::remove(inner, ec);

    std::string bytes;
    if (!ReadAll(archive, bytes)) return Fail("cannot read back " + archive.string());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char sig[64];
    size_t sigLen = sizeof sig;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &sigLen, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
        return Fail("cannot sign");
    std::ofstream(archive.string() + ".sig", std::ios::binary).write(reinterpret_cast<const char*>(sig),
                                                                     static_cast<std::streamsize>(sigLen));
    std::printf("%s (%zu bytes), signed for %s\n", archive.c_str(), bytes.size(), PublicHex(key.get()).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "keygen") == 0) return KeyGen(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "make") == 0) {
        std::map<std::string, std::string> opt;
        for (int i = 2; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
        if ((argc - 2) % 2) return Fail("make takes --name value pairs");
        return Make(opt);
    }
    std::fprintf(stderr,
                 "usage: patchmaker keygen KEYFILE\n"
                 "       patchmaker make --key KEYFILE --library LIB --version V [--abi ABI] [--resources DIR] --out DIR\n");
    return 2;
}
