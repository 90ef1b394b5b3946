#pragma once
// Patch archives for the patch tests: a throw-away Ed25519 key, zip archives made member by member
// (links and odd names included), and the signature of exact bytes.

#include <zip.h>

#include <openssl/evp.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace patchtest {

struct Member {
    std::string name;
    std::string bytes;
    bool link = false; // a symbolic link whose target is `bytes`
};

class TestKey {
public:
    TestKey() {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                       EVP_PKEY_CTX_free);
        EVP_PKEY* made = nullptr;
        if (ctx && EVP_PKEY_keygen_init(ctx.get()) == 1) EVP_PKEY_keygen(ctx.get(), &made);
        key_.reset(made);
    }
    std::string PublicKey() const {
        std::string raw(32, '\0');
        size_t n = raw.size();
        EVP_PKEY_get_raw_public_key(key_.get(), reinterpret_cast<unsigned char*>(raw.data()), &n);
        return raw;
    }
    std::string Sign(const std::string& bytes) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        std::string sig(64, '\0');
        size_t n = sig.size();
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get());
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &n,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return sig;
    }

private:
    struct Free {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    std::unique_ptr<EVP_PKEY, Free> key_;
};

// The archive's bytes, made through a file in `scratch`.
inline std::string Zip(const std::vector<Member>& members, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch.parent_path());
    int code = 0;
    zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return {};
    for (const auto& m : members) {
        zip_source_t* src = zip_source_buffer(z, m.bytes.data(), m.bytes.size(), 0);
        zip_int64_t at = m.name.back() == '/' && m.bytes.empty() ? zip_dir_add(z, m.name.c_str(), 0)
                                                                 : zip_file_add(z, m.name.c_str(), src, 0);
        if (m.name.back() == '/' && m.bytes.empty()) zip_source_free(src);
        if (at >= 0 && m.link)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    zip_close(z);
    std::ifstream in(scratch, std::ios::binary);
    std::string out((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(scratch);
    return out;
}

} // namespace patchtest
