#include "game/core/Compress.h"

#include "engine/Log.h"

#include <lzma.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr size_t kHeaderSize = 13;
// More than any stream of ours needs (8 MiB), and the most a phone should give a decoder.
constexpr uint32_t kMaxDictionary = 64u << 20;

bool Fail(std::string_view operation, const std::string& what) {
    engine::LogError("Compress." + std::string(operation) + ": " + what);
    return false;
}

// The output, written beside its final name and moved over it only when complete.
class PendingFile {
public:
    explicit PendingFile(fs::path target) : target_(std::move(target)), temp_(target_) { temp_ += ".tmp"; }
    ~PendingFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(temp_.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool Open(std::string& error) {
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) error = "cannot write " + temp_.string() + ": " + std::strerror(errno);
        return fd_ >= 0;
    }
    bool Write(const uint8_t* data, size_t size, std::string& error) {
        while (size > 0) {
            ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = "cannot write " + temp_.string() + ": " + std::strerror(errno);
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    bool WriteAt(off_t offset, const uint8_t* data, size_t size, std::string& error) {
        if (::pwrite(fd_, data, size, offset) != static_cast<ssize_t>(size)) {
            error = "cannot write " + temp_.string() + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    bool Commit(std::string& error) {
        int fd = fd_;
        fd_ = -1;
        if (::fsync(fd) != 0 || ::close(fd) != 0) {
            error = "cannot flush " + temp_.string() + ": " + std::strerror(errno);
            return false;
        }
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            error = "cannot replace " + target_.string() + ": " + std::strerror(errno);
            return false;
        }
        committed_ = true;
        return true;
    }

private:
    fs::path target_, temp_;
    int fd_ = -1;
    bool committed_ = false;
};

struct Coder {
    lzma_stream stream = LZMA_STREAM_INIT;
    ~Coder() { lzma_end(&stream); }
};

void PutLE(uint8_t* out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetLE(const uint8_t* in, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

// Runs the coder over the whole input after `in`'s current position into `out`; counts the bytes read.
bool Pump(lzma_stream& stream, std::ifstream& in, PendingFile& out, uint64_t& read, std::string& error) {
    std::vector<uint8_t> inBuf(kChunk), outBuf(kChunk);
    lzma_action action = LZMA_RUN;
    stream.next_out = outBuf.data();
    stream.avail_out = outBuf.size();
    for (;;) {
        if (stream.avail_in == 0 && action == LZMA_RUN) {
            in.read(reinterpret_cast<char*>(inBuf.data()), static_cast<std::streamsize>(inBuf.size()));
            if (in.bad()) {
                error = "cannot read the input";
                return false;
            }
            stream.next_in = inBuf.data();
            stream.avail_in = static_cast<size_t>(in.gcount());
            read += stream.avail_in;
            if (in.eof()) action = LZMA_FINISH;
        }
        lzma_ret ret = lzma_code(&stream, action);
        if (stream.avail_out == 0 || ret == LZMA_STREAM_END) {
            if (!out.Write(outBuf.data(), outBuf.size() - stream.avail_out, error)) return false;
            stream.next_out = outBuf.data();
            stream.avail_out = outBuf.size();
        }
        if (ret == LZMA_STREAM_END) return true;
        if (ret == LZMA_OK) continue;
        switch (ret) {
        case LZMA_BUF_ERROR:
            error = "the compressed data ends early";
            break;
        case LZMA_DATA_ERROR:
            error = "the compressed data is damaged";
            break;
        case LZMA_MEM_ERROR:
            error = "out of memory";
            break;
        case LZMA_OPTIONS_ERROR:
            error = "unsupported coder settings";
            break;
        default:
            error = "coder error " + std::to_string(static_cast<int>(ret));
            break;
        }
        return false;
    }
}

} // namespace

bool Compress::IsCompressFile(std::string_view fileName) {
    return fileName.find(EXTENSION) != std::string_view::npos;
}

std::string Compress::GetCompressFileName(std::string_view fileName) {
    return std::string(fileName) + std::string(EXTENSION);
}

std::string Compress::GetDefaultFileName(std::string_view compressFileName) {
    std::string name(compressFileName);
    for (auto at = name.find(EXTENSION); at != std::string::npos; at = name.find(EXTENSION, at))
        name.erase(at, EXTENSION.size());
    return name;
}

bool Compress::CompressFile(const std::string& inFile, const std::string& outFile) {
    return CompressFileLZMA(inFile, outFile.empty() ? GetCompressFileName(inFile) : outFile);
}

bool Compress::DecompressFile(const std::string& inFile, const std::string& outFile) {
    return DecompressFileLZMA(inFile, outFile.empty() ? GetDefaultFileName(inFile) : outFile);
}

bool Compress::CompressFileLZMA(const fs::path& inFile, const fs::path& outFile) {
    constexpr std::string_view op = "CompressFileLZMA";
    std::error_code ec;
    if (!fs::is_regular_file(inFile, ec)) return Fail(op, "no file " + inFile.string());
    std::ifstream in(inFile, std::ios::binary);
    if (!in) return Fail(op, "cannot open " + inFile.string());

    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT)) return Fail(op, "no default coder settings");
    options.ext_flags = 0; // no end marker: the header carries the length
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Coder coder;
    if (lzma_raw_encoder(&coder.stream, filters) != LZMA_OK) return Fail(op, "cannot start the coder");

    std::string error;
    PendingFile out(outFile);
    if (!out.Open(error)) return Fail(op, error);
    std::array<uint8_t, kHeaderSize> header{};
    header[0] = static_cast<uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc);
    PutLE(&header[1], options.dict_size, 4);
    if (!out.Write(header.data(), header.size(), error)) return Fail(op, error);
    uint64_t length = 0;
    if (!Pump(coder.stream, in, out, length, error)) return Fail(op, inFile.string() + ": " + error);
    // The length of what was read, in case the file changed since it was measured.
    PutLE(&header[5], length, 8);
    if (!out.WriteAt(5, &header[5], 8, error) || !out.Commit(error)) return Fail(op, error);
    return true;
}

bool Compress::DecompressFileLZMA(const fs::path& inFile, const fs::path& outFile) {
    constexpr std::string_view op = "DecompressFileLZMA";
    std::error_code ec;
    if (!fs::is_regular_file(inFile, ec)) return Fail(op, "no file " + inFile.string());
    std::ifstream in(inFile, std::ios::binary);
    if (!in) return Fail(op, "cannot open " + inFile.string());

    std::array<uint8_t, kHeaderSize> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() != static_cast<std::streamsize>(header.size()))
        return Fail(op, inFile.string() + " is too short for the header");
    unsigned props = header[0];
    if (props >= 9 * 5 * 5) return Fail(op, inFile.string() + " has invalid coder properties");
    auto dictionary = static_cast<uint32_t>(GetLE(&header[1], 4));
    if (dictionary > kMaxDictionary)
        return Fail(op,
                    inFile.string() + " asks for a " + std::to_string(dictionary >> 20) + " MiB dictionary");
    uint64_t length = GetLE(&header[5], 8);

    lzma_options_lzma options{};
    options.lc = props % 9;
    options.lp = (props / 9) % 5;
    options.pb = props / 45;
    options.dict_size = std::max<uint32_t>(dictionary, LZMA_DICT_SIZE_MIN);
    // All ones means "unknown": then the end marker must be there; otherwise it may be.
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(options, length);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Coder coder;
    if (lzma_raw_decoder(&coder.stream, filters) != LZMA_OK)
        return Fail(op, inFile.string() + " has unsupported coder properties");

    std::string error;
    PendingFile out(outFile);
    if (!out.Open(error)) return Fail(op, error);
    uint64_t read = 0;
    if (!Pump(coder.stream, in, out, read, error)) return Fail(op, inFile.string() + ": " + error);
    if (!out.Commit(error)) return Fail(op, error);
    return true;
}

} // namespace game
