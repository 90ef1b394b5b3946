#include "game/app/patch/ZipHelper.h"

#include <zip.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace game {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

UnzipResult Refuse(std::string why) {
    UnzipResult r;
    r.error = std::move(why);
    return r;
}

bool Inside(const fs::path& root, const fs::path& path) {
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == path.end() || *r != *p) return false;
    return true;
}

// The entry's place under `root`, or why it has none there.
bool EntryPath(const fs::path& root, const std::string& name, fs::path& out, std::string& why) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) {
        why = "an entry with a bad name";
        return false;
    }
    fs::path rel(name);
    if (rel.is_absolute() || name.front() == '/') {
        why = "an entry with an absolute name: " + name;
        return false;
    }
    for (const auto& part : rel)
        if (part == "..") {
            why = "an entry that steps out with \"..\": " + name;
            return false;
        }
    // Resolved as the file system sees it (a folder already there may be a link).
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(root / rel, ec);
    if (ec || !Inside(root, resolved)) {
        why = "an entry that resolves outside the folder: " + name;
        return false;
    }
    out = resolved;
    return true;
}

bool IsLink(zip_t* z, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, i, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    return S_ISLNK(attributes >> 16);
}

UnzipResult Unpack(zip_t* z, const std::string& strDirectory, bool overWrite, const UnzipLimits& limits) {
    std::error_code ec;
    fs::path target = strDirectory.empty() ? fs::current_path(ec) : fs::path(strDirectory);
    fs::create_directories(target, ec);
    fs::path root = fs::canonical(target, ec);
    if (ec) return Refuse("no folder " + target.string() + ": " + ec.message());

    const zip_int64_t count = zip_get_num_entries(z, 0);
    if (count < 0) return Refuse("a damaged archive");
    if (count > limits.maxEntries)
        return Refuse("an archive of " + std::to_string(count) + " entries, more than " +
                      std::to_string(limits.maxEntries));
    // Every name is checked before anything is written: a refused archive leaves no file behind.
    std::vector<fs::path> paths(static_cast<size_t>(count));
    uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return Refuse("a damaged archive (entry " + std::to_string(i) + ")");
        std::string why;
        if (!EntryPath(root, st.name, paths[static_cast<size_t>(i)], why)) return Refuse(why);
        if (IsLink(z, static_cast<zip_uint64_t>(i))) return Refuse(std::string("a symbolic link entry: ") + st.name);
        if (st.valid & ZIP_STAT_SIZE) declared += st.size;
        if (declared > limits.maxBytes)
            return Refuse("an archive that unpacks to more than " + std::to_string(limits.maxBytes) + " bytes");
    }

    UnzipResult result;
    std::vector<char> block(ZipHelper::kBlockBytes);
    for (zip_int64_t i = 0; i < count; ++i) {
        const fs::path& path = paths[static_cast<size_t>(i)];
        const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        const bool isDir = name && *name && std::string_view(name).back() == '/';
        fs::create_directories(isDir ? path : path.parent_path(), ec);
        if (ec) return Refuse("cannot make " + path.parent_path().string() + ": " + ec.message());
        if (isDir || path == root) continue;
        if (!overWrite && fs::exists(path, ec)) continue;
        Entry entry(zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0));
        if (!entry) return Refuse(std::string("a damaged entry: ") + zip_strerror(z));
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return Refuse("cannot write " + path.string());
        for (;;) {
            zip_int64_t n = zip_fread(entry.get(), block.data(), block.size());
            if (n < 0) return Refuse(std::string("a damaged entry ") + name + ": " + zip_file_strerror(entry.get()));
            if (n == 0) break;
            // The declared sizes may lie; what is written is what counts.
            result.bytes += static_cast<uint64_t>(n);
            if (result.bytes > limits.maxBytes)
                return Refuse("an archive that unpacks to more than " + std::to_string(limits.maxBytes) + " bytes");
            out.write(block.data(), n);
        }
        out.flush();
        if (!out) return Refuse("cannot write " + path.string());
        ++result.files;
    }
    result.ok = true;
    return result;
}

} // namespace

UnzipResult ZipHelper::UnZipBytes(std::string_view zipedContent, const std::string& strDirectory,
                                  const std::string& password, bool overWrite, const UnzipLimits& limits) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(zipedContent.data(), zipedContent.size(), 0, &error);
    if (!source) return Refuse("a damaged archive");
    Archive z(zip_open_from_source(source, ZIP_CHECKCONS, &error));
    if (!z) {
        zip_source_free(source);
        std::string why = std::string("a damaged archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return Refuse(why);
    }
    if (!password.empty()) zip_set_default_password(z.get(), password.c_str());
    return Unpack(z.get(), strDirectory, overWrite, limits);
}

UnzipResult ZipHelper::UnZip(const std::string& zipedFile, const std::string& strDirectory,
                             const std::string& password, bool overWrite, const UnzipLimits& limits) {
    int code = 0;
    Archive z(zip_open(zipedFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!z) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string why = "a damaged archive " + zipedFile + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return Refuse(why);
    }
    if (!password.empty()) zip_set_default_password(z.get(), password.c_str());
    return Unpack(z.get(), strDirectory, overWrite, limits);
}

} // namespace game
