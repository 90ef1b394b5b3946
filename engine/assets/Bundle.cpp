/*
 * Reads and writes bundles, which are zip archives with a JSON table that maps project paths to
 * archive members, and the index file that says which bundle holds which path. Opening checks the
 * member names, then loads and checks the table, and hands out a Bundle only when all of that
 * succeeds; later reads go from path to table entry to member. The writer collects items in memory
 * and builds the archive in one go, with fixed timestamps. Nearly every failure is logged where it
 * is found and reported as an empty result or false.
 */
#include "engine/assets/Bundle.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/ProjectPath.h"

#include <zip.h>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// No member of ours comes near this; a bigger size is a damaged or hostile archive.
constexpr uint64_t kMaxMemberSize = 512ull << 20;
// 2000-01-01 00:00 in DOS form: members get this stamp so equal input packs to equal bytes.
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

// The message belongs to the error object, so it is copied into a string before that object is
// released.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// These formats are compressed already, so the writer stores them as they are instead of spending
// time deflating them.
bool IsCompressedFormat(std::string_view path) {
    std::string ext = PathExtension(path);
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "mp3" || ext == "ogg";
}

} // namespace

// Owns the open archive and, for one opened from memory, the buffer beneath it. The destructor
// body runs before the members are destroyed, so the archive is closed while its bytes still
// exist.
struct Bundle::Archive {
    zip_t* zip = nullptr;
    std::string bytes; // an archive opened from memory reads from here
    ~Archive() {
        // Closes without writing anything back, which suits an archive opened only for reading.
        if (zip) zip_discard(zip);
    }
};

Bundle::Bundle() : archive_(std::make_unique<Archive>()) {}
Bundle::~Bundle() = default;

std::unique_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
    std::unique_ptr<Bundle> b(new Bundle());
    b->file_ = file;
    int code = 0;
    // The consistency flag makes the library compare the archive's directory with the member
    // headers and refuse a mismatch at once.
    b->archive_->zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!b->archive_->zip) {
        LogError("cannot open bundle " + file.string() + ": " + ZipErrorText(code));
        return nullptr;
    }
    return ReadArchive(std::move(b));
}

std::unique_ptr<Bundle> Bundle::OpenBytes(std::string bytes, const std::filesystem::path& file) {
    std::unique_ptr<Bundle> b(new Bundle());
    b->file_ = file;
    b->archive_->bytes = std::move(bytes);
    // The buffer must be in its final place before the library gets a pointer to it. It lives in
    // the heap-held Archive, so moving the Bundle pointer around later does not shift it.
    const std::string& data = b->archive_->bytes;
    zip_error_t error;
    zip_error_init(&error);
    // The zero tells the library not to free the buffer, which the Archive keeps.
    zip_source_t* src = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    if (src) {
        b->archive_->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // A successful open takes over the source; after a failed one it still belongs to this
        // function.
        if (!b->archive_->zip) zip_source_free(src);
    }
    if (!b->archive_->zip) {
        LogError("cannot open bundle " + file.string() + ": " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    return ReadArchive(std::move(b));
}

// The common second half of both ways to open. Returning null destroys the half-built Bundle and
// closes its archive with it.
std::unique_ptr<Bundle> Bundle::ReadArchive(std::unique_ptr<Bundle> b) {
    const std::filesystem::path& file = b->file_;
    zip_int64_t count = zip_get_num_entries(b->archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(b->archive_->zip, static_cast<zip_uint64_t>(i), 0);
        // Applies to all members, the table included, even those that no table entry mentions.
        if (!name || !IsSafeProjectPath(name)) {
            LogError("damaged bundle " + file.string() + ": member name not allowed: \"" +
                     std::string(name ? name : "") + "\"");
            return nullptr;
        }
        if (!b->members_.emplace(name, static_cast<uint64_t>(i)).second) {
            LogError("damaged bundle " + file.string() + ": member \"" + name + "\" appears twice");
            return nullptr;
        }
    }
    if (!b->LoadTable()) return nullptr;
    return b;
}

// Fills the name and the entries from the table member. It needs the member list to be complete,
// because each entry is checked against it. One bad entry rejects the whole bundle.
bool Bundle::LoadTable() {
    auto damaged = [this](const std::string& why) {
        LogError("damaged bundle " + file_.string() + ": " + why);
        return false;
    };
    if (!members_.count(kTableName)) return damaged("no table " + std::string(kTableName));
    auto text = ReadMember(std::string(kTableName));
    // No message here, since ReadMember has logged the cause.
    if (!text) return false;
    std::string parseError;
    auto parsed = TryParseJsonText<Json>(*text, &parseError);
    if (!parsed) return damaged("its table is not JSON: " + parseError);
    Json& j = *parsed;
    if (!j.is_object()) return damaged("its table is not a JSON object");
    if (!j.contains("version") || j["version"] != kVersion)
        return damaged("unknown table version " + (j.contains("version") ? j["version"].dump() : "(none)"));
    if (!j.contains("name") || !j["name"].is_string() || !IsValidBundleName(j["name"].get<std::string>()))
        return damaged("its table has no valid name");
    name_ = j["name"].get<std::string>();
    if (!j.contains("entries") || !j["entries"].is_array()) return damaged("its table has no entries");
    for (auto& e : j["entries"]) {
        if (!e.is_object() || !e.contains("path") || !e["path"].is_string() || !e.contains("entry") ||
            !e["entry"].is_string())
            return damaged("an entry without path and member name");
        BundleEntry entry;
        entry.path = e["path"].get<std::string>();
        entry.entry = e["entry"].get<std::string>();
        if (!IsSafeProjectPath(entry.path)) return damaged("entry path not allowed: \"" + entry.path + "\"");
        // An entry may not point at the table itself, only at another member that exists.
        if (!IsSafeProjectPath(entry.entry) || entry.entry == kTableName || !members_.count(entry.entry))
            return damaged("entry " + entry.path + " names a missing member \"" + entry.entry + "\"");
        // Kind and sprite settings are both optional, but when present they must be well formed.
        if (auto k = e.find("kind"); k != e.end()) {
            if (!k->is_string()) return damaged("entry " + entry.path + " has a kind that is not a string");
            entry.kind = k->get<std::string>();
        }
        if (auto s = e.find("sprite"); s != e.end()) {
            std::string error;
            entry.sprite = SpriteImport::FromJson(*s, error);
            if (!entry.sprite) return damaged("entry " + entry.path + ": sprite settings: " + error);
        }
        // Copied first because the next line moves the entry, its path included. If a path is
        // listed twice, the later entry replaces the earlier.
        std::string key = entry.path;
        entries_[key] = std::move(entry);
    }
    return true;
}

// A member that does not exist gives an empty result without a log line; the other failures are
// logged. A member of zero bytes gives an empty string, which is a success.
std::optional<std::string> Bundle::ReadMember(const std::string& member) const {
    auto it = members_.find(member);
    if (it == members_.end()) return std::nullopt;
    zip_t* za = archive_->zip;
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        LogError("bundle " + file_.string() + ": cannot read " + member + ": " + why);
        return std::nullopt;
    };
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return fail(zip_strerror(za));
    // Checked before the buffer is allocated, so a false size in the archive cannot ask for a huge
    // amount of memory.
    if (st.size > kMaxMemberSize) return fail("member too large (" + std::to_string(st.size) + " bytes)");
    zip_file_t* zf = zip_fopen_index(za, it->second, 0);
    if (!zf) return fail(zip_strerror(za));
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_uint64_t done = 0;
    // One call may deliver less than was asked for, so reading goes on until the stated size is
    // reached, or stops at an error or an early end.
    while (done < st.size) {
        zip_int64_t n = zip_fread(zf, bytes.data() + done, st.size - done);
        if (n <= 0) break;
        done += static_cast<zip_uint64_t>(n);
    }
    // Reading on to the end lets the archive check the member's CRC.
    char extra;
    zip_int64_t tail = done == st.size ? zip_fread(zf, &extra, 1) : -1;
    // Taken before the member is closed, as the text belongs to the open file.
    std::string error = zip_file_strerror(zf);
    zip_fclose(zf);
    if (done != st.size || tail != 0) return fail(error);
    return bytes;
}

std::optional<std::string> Bundle::Read(std::string_view path) const {
    const BundleEntry* e = Find(path);
    if (!e) {
        LogError("bundle " + file_.string() + " does not hold " + std::string(path));
        return std::nullopt;
    }
    return ReadMember(e->entry);
}

std::vector<std::string> Bundle::Paths() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& [path, e] : entries_)
        out.push_back(path);
    return out;
}

// The answer points into this Bundle's own table, so it must not be kept longer than the Bundle.
const BundleEntry* Bundle::Find(std::string_view path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
}

// ---- writing

std::string KindHintFor(std::string_view path) {
    std::string ext = PathExtension(path);
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return "texture";
    if (ext == "json" || ext == "txt") return "text";
    if (ext == "prefab") return "prefab";
    if (ext == "mp3" || ext == "ogg" || ext == "wav") return "audio";
    return "data";
}

// Accepts one or two parts joined by a dot, each of letters, digits, "_" or "-", up to 64
// characters in total. "ui" and "ui.hd" pass; "a.b.c" fails at its third part.
bool IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    size_t parts = 0;
    size_t start = 0;
    // Running up to and including the length catches a trailing dot: for "ui." the second round
    // starts at 3, finds an empty part and refuses the name.
    while (start <= name.size()) {
        size_t end = std::min(name.find('.', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || ++parts > 2) return false;
        for (char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-'))
                return false;
        start = end + 1;
    }
    return true;
}

// The path serves as both the project path and the member name. Adding the same path again
// replaces the earlier item. Nothing is checked here; Write does that.
void BundleWriter::Add(std::string path, std::string bytes, std::optional<SpriteImport> sprite,
                       std::string kind) {
    Item item;
    item.entry.path = path;
    item.entry.entry = path;
    item.entry.kind = kind.empty() ? KindHintFor(path) : std::move(kind);
    item.entry.sprite = std::move(sprite);
    item.bytes = std::move(bytes);
    items_[std::move(path)] = std::move(item);
}

bool BundleWriter::Write(const std::filesystem::path& file) const {
    auto fail = [&](const std::string& why) {
        LogError("cannot write bundle " + file.string() + ": " + why);
        return false;
    };
    if (!IsValidBundleName(name_)) return fail("bundle name not allowed: \"" + name_ + "\"");
    Json table = Json::object();
    table["version"] = Bundle::kVersion;
    table["name"] = name_;
    Json entries = Json::array();
    // All paths are checked before the archive is opened, so a bad one leaves an existing file
    // untouched. The table's own member name is reserved.
    for (auto& [path, item] : items_) {
        if (!IsSafeProjectPath(path) || path == Bundle::kTableName)
            return fail("path not allowed: \"" + path + "\"");
        Json e = Json::object();
        e["path"] = item.entry.path;
        e["entry"] = item.entry.entry;
        e["kind"] = item.entry.kind;
        if (item.entry.sprite) e["sprite"] = item.entry.sprite->ToJson();
        entries.push_back(std::move(e));
    }
    table["entries"] = std::move(entries);
    // The library keeps only a pointer to this text and reads it when the archive is closed, so it
    // must live until then. The same holds for the bytes of the items.
    const std::string tableText = table.dump();

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int code = 0;
    // Truncating ignores the contents of an existing file, so no old members survive.
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) return fail(ZipErrorText(code));
    auto add = [&](const std::string& name, const std::string& bytes, bool compress) {
        zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        if (!src) return false;
        zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // The archive owns the source once it has been added; only after a refusal must it be
            // freed here.
            zip_source_free(src);
            return false;
        }
        auto i = static_cast<zip_uint64_t>(idx);
        // Level 9 is the strongest deflate setting; stored members pass 0. The fixed stamp
        // replaces the current time, which would differ from run to run.
        return zip_set_file_compression(za, i, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, compress ? 9 : 0) ==
                   0 &&
               zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) == 0;
    };
    bool ok = add(std::string(Bundle::kTableName), tableText, true);
    for (auto& [path, item] : items_) {
        // Stops at the first failure, so the archive's error text below still describes that one.
        if (!ok) break;
        ok = add(item.entry.entry, item.bytes, !IsCompressedFormat(path));
    }
    if (!ok) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        return fail(why);
    }
    // The archive is written to a temporary file and renamed into place on close.
    if (zip_close(za) != 0) {
        std::string why = zip_strerror(za);
        // A failed close leaves the archive open, so it has to be discarded to release it.
        zip_discard(za);
        return fail(why);
    }
    return true;
}

// ---- index

std::optional<BundleIndex> BundleIndex::Read(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / std::string(kFileName);
    auto damaged = [&](const std::string& why) -> std::optional<BundleIndex> {
        LogError("bundle index " + file.string() + ": " + why);
        return std::nullopt;
    };
    auto text = engine::ReadFile(file);
    if (!text) return damaged("cannot be read");
    std::string parseError;
    auto parsed = TryParseJsonText<Json>(*text, &parseError);
    if (!parsed) return damaged("not JSON: " + parseError);
    Json& j = *parsed;
    if (!j.is_object()) return damaged("not a JSON object");
    if (!j.contains("version") || j["version"] != Bundle::kVersion) return damaged("unknown version");
    if (!j.contains("bundles") || !j["bundles"].is_array()) return damaged("no bundle list");
    if (!j.contains("paths") || !j["paths"].is_object()) return damaged("no path table");
    BundleIndex index;
    // The bundle list is read before the paths, because each path must name a bundle from it. A
    // path that names an unlisted one rejects the whole index.
    for (auto& b : j["bundles"]) {
        if (!b.is_string() || !IsValidBundleName(b.get<std::string>()))
            return damaged("bundle name not allowed: " + b.dump());
        index.bundles.push_back(b.get<std::string>());
    }
    for (auto& [path, bundle] : j["paths"].items()) {
        if (!IsSafeProjectPath(path)) return damaged("path not allowed: \"" + path + "\"");
        if (!bundle.is_string() || std::find(index.bundles.begin(), index.bundles.end(),
                                             bundle.get<std::string>()) == index.bundles.end())
            return damaged(path + " is listed in an unknown bundle " + bundle.dump());
        index.paths[path] = bundle.get<std::string>();
    }
    return index;
}

bool BundleIndex::Write(const std::filesystem::path& folder) const {
    Json j = Json::object();
    j["version"] = Bundle::kVersion;
    j["bundles"] = bundles;
    Json paths = Json::object();
    // The local JSON object hides the field of the same name, hence the explicit this.
    for (auto& [path, bundle] : this->paths)
        paths[path] = bundle;
    j["paths"] = std::move(paths);
    if (!WriteFileAtomic(folder / std::string(kFileName), j.dump())) {
        LogError("cannot write bundle index in " + folder.string());
        return false;
    }
    return true;
}

} // namespace engine
