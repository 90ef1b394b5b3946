// Peak memory of unpacking a large patch archive: a 50 MB member that does not compress, packed
// from a file and unpacked by the patch's unzip. The resident peak may grow by at most the cap
// given (MB); the figures are printed for the record.
//   patch-unpack-memory WORKDIR CAP_MB

#include "game/app/patch/ZipHelper.h"
#include "launcher/Bootstrap.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <sys/resource.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: patch-unpack-memory WORKDIR CAP_MB\n");
        return 2;
    }
    const fs::path work = argv[1];
    const long capMb = std::atol(argv[2]);
    fs::remove_all(work);
    fs::create_directories(work);
    constexpr size_t kSize = 50u << 20;
    {
        std::ofstream out(work / "big.bin", std::ios::binary);
        std::mt19937_64 random(7);
        std::vector<uint64_t> block(8192);
        for (size_t done = 0; done < kSize; done += block.size() * 8) {
            for (auto& v : block) v = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
    }
    int code = 0;
    zip_t* z = zip_open((work / "big.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    zip_source_t* src = z ? zip_source_file(z, (work / "big.bin").c_str(), 0, -1) : nullptr;
    if (!src || zip_file_add(z, "AssetBundles/big.bin", src, 0) < 0 || zip_close(z) != 0) {
        std::fprintf(stderr, "cannot pack the archive\n");
        return 1;
    }
    fs::remove(work / "big.bin");
    const long before = PeakKb();
    game::UnzipLimits limits;
    auto r = game::ZipHelper::UnZip((work / "big.zip").string(), (work / "out").string(), "", true, limits);
    const long after = PeakKb();
    std::printf("archive %.1f MB, unpacked %.1f MB; resident peak %.1f MB before, %.1f MB after (+%.1f MB)\n",
                static_cast<double>(fs::file_size(work / "big.zip")) / (1 << 20),
                static_cast<double>(r.bytes) / (1 << 20), before / 1024.0, after / 1024.0,
                (after - before) / 1024.0);
    // The signature check reads the whole archive (Ed25519 signs the exact bytes in one pass); the
    // patch maps it, so these are file pages the system can drop, not the heap.
    int fd = ::open((work / "big.zip").c_str(), O_RDONLY);
    const size_t size = fs::file_size(work / "big.zip");
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    const std::string_view bytes(static_cast<const char*>(map), size);
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* kctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(kctx);
    EVP_PKEY_keygen(kctx, &key);
    EVP_PKEY_CTX_free(kctx);
    unsigned char sig[64];
    size_t sigLen = sizeof sig;
    EVP_MD_CTX* mctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(mctx, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(mctx, sig, &sigLen, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EVP_MD_CTX_free(mctx);
    std::string pub(32, '\0');
    size_t pubLen = pub.size();
    EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(pub.data()), &pubLen);
    EVP_PKEY_free(key);
    const bool verified = bootstrap::VerifyEd25519(pub, bytes, std::string_view(reinterpret_cast<char*>(sig), sigLen));
    ::munmap(map, size);
    std::printf("the signing and the check over the mapped archive (%s): resident peak %.1f MB, the archive's file "
                "pages included\n", verified ? "verified" : "not verified", PeakKb() / 1024.0);
    fs::remove_all(work);
    if (!r.ok) {
        std::fprintf(stderr, "unpack failed: %s\n", r.error.c_str());
        return 1;
    }
    return (after - before) / 1024 <= capMb ? 0 : 1;
}
