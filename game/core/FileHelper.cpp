/*
 * Copies, writes, measures and deletes files and folders, and instantiates a prefab out of a
 * bundle file. The three methods that write given bytes share WriteBytes, which checks its
 * arguments before it touches the disk. A folder copy goes through CopyTree, which throws on
 * failure and leaves catching and logging to CopyDirectoryAllChildren. List gives both the folder
 * copy and the size count a sorted view of one folder without its linked folders, so neither
 * recursion can be led round a loop of links. No state is kept between calls.
 */
#include "game/core/FileHelper.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view operation, std::string_view what) {
    engine::LogError("FileHelper." + std::string(operation) + ": " + std::string(what));
}

// The last part of a path written with either separator, trailing separators ignored.
std::string_view LastPart(std::string_view path) {
    // "res/ui/" is first cut to "res/ui" and then gives "ui"; a path of separators alone gives an
    // empty view.
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.remove_suffix(1);
    auto cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// A name that stays inside the folder it is joined to.
bool StaysInside(std::string_view name) {
    if (name.empty()) return false;
    fs::path p(name);
    // Three tests are needed because on Windows "C:x" has a root name and "/x" a root directory,
    // yet neither is absolute; joined to a folder, either could lead out of it.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would
    // end up inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

fs::path Normalised(const fs::path& p) {
    // The weak form resolves links in the part of the path that exists and accepts a rest that
    // does not, as with a destination still to be created.
    fs::path n = fs::weakly_canonical(p).lexically_normal();
    // "a/b/" ends in an empty part that would count as one more step in IsWithin, so it is
    // dropped. A bare root has no relative path and stays as it is.
    if (n.has_relative_path() && n.filename().empty()) n = n.parent_path();
    return n;
}

// Compares part by part, not as text: "/data/ab" is not within "/data/a", but "/data/a/b" is.
// Equal paths count as within.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

struct Listing {
    std::vector<fs::path> files;   // regular files, through links
    std::vector<fs::path> folders; // real folders only
};

Listing List(const fs::path& folder) {
    Listing out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The entry's own status is asked here, so a link to a folder is no folder; it fails the
        // next test too, which follows the link, and drops out of both lists.
        if (fs::is_directory(entry.symlink_status()))
            out.folders.push_back(entry.path());
        else if (entry.is_regular_file())
            out.files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the order of copies and notifications
    // repeatable.
    std::sort(out.files.begin(), out.files.end());
    std::sort(out.folders.begin(), out.folders.end());
    return out;
}

// Copies one level, files first, then calls itself for each subfolder. An exception passes up
// through all levels and leaves in place what was copied before it.
void CopyTree(const fs::path& src, const fs::path& dest, const std::vector<std::string>& ignoreExtensions,
              const std::vector<std::string>& ignoreFolders, bool isCover,
              const std::function<void(const std::string&)>& notify) {
    // The test also applies to the top folder: if its own name is on the list, nothing is copied
    // and the call still counts as a success.
    if (FileHelper::IsIgnoreFolder(src.string(), ignoreFolders)) return;
    if (!fs::is_directory(src)) throw std::runtime_error("no folder " + src.string());
    // A copy made earlier may carry a read-only folder's attributes: open it for this copy.
    if (fs::is_directory(fs::symlink_status(dest))) fs::permissions(dest, fs::perms::owner_all, fs::perm_options::add);
    Listing listing = List(src);
    for (const fs::path& file : listing.files) {
        fs::path target = dest / file.filename();
        if (FileHelper::IsIgnoreFile(target.filename().string(), ignoreExtensions)) continue;
        // Looks at the target itself without following it, so even a link that points nowhere
        // counts as existing.
        fs::file_status existing = fs::symlink_status(target);
        if (fs::exists(existing)) {
            if (!isCover) continue;
            if (fs::is_directory(existing)) throw std::runtime_error(target.string() + " is a folder");
            // Removing first replaces a link itself; copying straight over it would write through
            // to the file it points to.
            fs::remove(target);
        }
        // Created only when a file is about to arrive, so a source folder without any copied file
        // beneath it leaves no folder in the destination.
        fs::create_directories(dest);
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        if (notify) notify(target.string());
    }
    for (const fs::path& folder : listing.folders)
        CopyTree(folder, dest / folder.filename(), ignoreExtensions, ignoreFolders, isCover, notify);
    // The copy's folder takes the source folder's attributes, set last: a folder that may not be
    // written must first receive its content.
    if (fs::is_directory(dest)) fs::permissions(dest, fs::status(src).permissions(), fs::perm_options::replace);
}

bool WriteBytes(std::string_view operation, const fs::path& path, std::span<const uint8_t> bytes,
                int64_t length, bool createFolder) {
    // A path such as "dir/" has no file name and is refused here.
    if (path.empty() || !path.has_filename()) {
        LogFailure(operation, "no file name in \"" + path.string() + "\"");
        return false;
    }
    // The comparison is signed, so a negative length passes and is treated as zero further down.
    if (length > static_cast<int64_t>(bytes.size())) {
        LogFailure(operation, std::to_string(length) + " bytes asked of " + std::to_string(bytes.size()));
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent path and skips this check, since it refers to the current
    // folder.
    if (!createFolder && path.has_parent_path() && !fs::is_directory(path.parent_path(), ec)) {
        LogFailure(operation, "no folder " + path.parent_path().string());
        return false;
    }
    // A length of 0 or -5 gives n = 0, hence an empty file; a larger one has already been checked
    // against the bytes at hand.
    size_t n = length < 1 ? 0 : static_cast<size_t>(length);
    // Through a temporary file, so a failed write never leaves half a file.
    return engine::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(bytes.data()), n));
}

} // namespace

bool FileHelper::CopyFile(const Path& src, const Path& dest, bool overwrite) {
    std::error_code ec;
    // A missing source is answered without a log entry, unlike the failures caught below.
    if (!fs::is_regular_file(src, ec)) return false;
    try {
        if (dest.has_parent_path()) fs::create_directories(dest.parent_path());
        // With the option `none`, an existing `dest` makes copy_file throw, which turns it into a
        // logged failure.
        fs::copy_file(src, dest, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
        return true;
    } catch (const std::exception& e) {
        LogFailure("CopyFile", e.what());
        return false;
    }
}

bool FileHelper::IsIgnoreFile(std::string_view fileName, const std::vector<std::string>& ignoreExtensions) {
    if (ignoreExtensions.empty()) return false;
    std::string_view name = LastPart(fileName);
    auto dot = name.rfind('.');
    // "a.tar.gz" gives ".gz" and ".meta" gives ".meta". A name without a dot, or ending in one,
    // gives an empty extension, which matches only if the list holds an empty string. Case
    // matters.
    std::string_view extension =
        dot == std::string_view::npos || dot + 1 == name.size() ? "" : name.substr(dot);
    return std::find(ignoreExtensions.begin(), ignoreExtensions.end(), extension) != ignoreExtensions.end();
}

// Only the last part counts: "res/Temp/" matches "Temp", "res/Temp/a" does not. CopyTree asks
// again at each level, so an ignored folder takes its whole content with it.
bool FileHelper::IsIgnoreFolder(std::string_view fullName, const std::vector<std::string>& ignoreFolders) {
    if (ignoreFolders.empty()) return false;
    std::string_view last = LastPart(fullName);
    return std::find(ignoreFolders.begin(), ignoreFolders.end(), last) != ignoreFolders.end();
}

bool FileHelper::CopyDirectoryAllChildren(const Path& scrFolder, const Path& destFolder,
                                          const std::vector<std::string>& ignoreExtensions,
                                          const std::vector<std::string>& ignoreFolders, bool isCover,
                                          const std::function<void(const std::string&)>& notifyCallback) {
    // Both paths are normalised before the comparison, so neither ".." nor a link can hide that
    // the destination lies in the source. Copying a folder onto itself is refused as well.
    try {
        // Copying into the source would copy the copy again, without end.
        if (IsWithin(Normalised(destFolder), Normalised(scrFolder)))
            throw std::runtime_error(destFolder.string() + " lies inside " + scrFolder.string());
        CopyTree(scrFolder, destFolder, ignoreExtensions, ignoreFolders, isCover, notifyCallback);
        return true;
    } catch (const std::exception& e) {
        LogFailure("CopyDirectoryAllChildren", e.what());
        return false;
    }
}

bool FileHelper::WriteTextToFile(const Path& path, std::string_view text) {
    auto* data = reinterpret_cast<const uint8_t*>(text.data());
    return WriteBytes("WriteTextToFile", path, {data, text.size()}, static_cast<int64_t>(text.size()), true);
}

bool FileHelper::WriteBytesToFile(const Path& path, std::span<const uint8_t> bytes, int64_t length) {
    return WriteBytes("WriteBytesToFile", path, bytes, length, true);
}

bool FileHelper::CreateAssetbundleFile(const Path& path, std::span<const uint8_t> bytes, int64_t length) {
    return WriteBytes("CreateAssetbundleFile", path, bytes, length, false);
}

int64_t FileHelper::GetAllFileSize(const Path& filePath) {
    std::error_code ec;
    if (!fs::is_directory(filePath, ec)) return 0;
    try {
        Listing listing = List(filePath);
        // Each file is divided before adding: files of 1500 and 900 bytes give 1 + 0 = 1, not 2.
        int64_t kilobytes = 0;
        for (const fs::path& file : listing.files)
            kilobytes += static_cast<int64_t>(fs::file_size(file) / 1024);
        // A subfolder that fails logs its own error and adds 0, so the total can be too low
        // without this level failing. An error at this level discards its whole sum.
        for (const fs::path& folder : listing.folders)
            kilobytes += GetAllFileSize(folder);
        return kilobytes;
    } catch (const std::exception& e) {
        LogFailure("GetAllFileSize", e.what());
        return 0;
    }
}

int64_t FileHelper::GetFileSize(const Path& filePath) {
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) return 0;
    auto size = fs::file_size(filePath, ec);
    if (ec) {
        LogFailure("GetFileSize", filePath.string() + ": " + ec.message());
        return 0;
    }
    return static_cast<int64_t>(size);
}

engine::Task<bool> FileHelper::CopyStreamingAssetsToFile(std::string src, Path dest) {
    std::string local = src.rfind("file://", 0) == 0 ? src.substr(7) : src;
    std::error_code ec;
    std::optional<std::string> bytes;
    if (fs::is_regular_file(local, ec)) bytes = engine::ReadFile(local);
    if (!bytes) {
        // The second look at the disk only chooses the reason given in the warning.
        engine::LogWarning("CopyStreamingAssetsToFile:" + src +
                           ",Error:" + (fs::exists(local, ec) ? "cannot be read" : "no such file"));
        co_return false;
    }
    auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    co_return WriteBytesToFile(dest, {data, bytes->size()}, static_cast<int64_t>(bytes->size()));
}

// Both strings are taken by value so that they live in the coroutine and outlast the wait for the
// next frame, when the caller's own may be gone.
engine::Task<engine::GameObject*> FileHelper::LoadAssetbundleFromLocal(std::string path, std::string name) {
    std::string address = path + "/" + name;
    std::string local = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
    co_await engine::NextFrame(); // a load finishes in a later frame, never inside the call
    std::error_code ec;
    std::optional<std::string> bytes;
    if (fs::is_regular_file(local, ec)) bytes = engine::ReadFile(local);
    if (!bytes) {
        LogFailure("LoadAssetbundleFromLocal", "cannot read " + local);
        co_return nullptr;
    }
    auto bundle = engine::Bundle::OpenBytes(std::move(*bytes), local);
    if (!bundle) co_return nullptr; // the reason is logged
    // The main asset is found by counting ".prefab" entries: exactly one is accepted, while none
    // or several leave the choice open and give null.
    std::vector<std::string> windows;
    for (const std::string& packed : bundle->Paths())
        if (packed.ends_with(".prefab")) windows.push_back(packed);
    if (windows.size() != 1) {
        LogFailure("LoadAssetbundleFromLocal", local + " holds " + std::to_string(windows.size()) +
                                                   " window files, so no main asset");
        co_return nullptr;
    }
    std::optional<std::string> text = bundle->Read(windows[0]);
    auto prefab = text ? engine::PrefabAsset::Parse(*text, windows[0]) : nullptr;
    if (!prefab) co_return nullptr; // logged by the reader
    co_return engine::Instantiate(*prefab);
}

bool FileHelper::DeleteFile(const std::string& path, const std::string& name) {
    if (!StaysInside(name)) {
        LogFailure("DeleteFile", "\"" + name + "\" is not a name inside " + path);
        return false;
    }
    // The two texts are joined without a separator, so `path` must bring its own: "save/" and
    // "a.txt" give "save/a.txt", but "save" gives "savea.txt".
    fs::path file = path + name;
    std::error_code ec;
    // The link itself is examined, not its target, so a link to a folder is deleted like a file.
    fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        LogFailure("DeleteFile", file.string() + " is a folder");
        return false;
    }
    // remove answers false without an error code when the file has vanished in the meantime; that
    // counts as success, because the file is gone.
    if (!fs::remove(file, ec) && ec) {
        LogFailure("DeleteFile", file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// Differs from DeleteFile in two ways: the separator is added by the join, and a file that is not
// there answers false instead of true.
bool FileHelper::DeleteFiles(const Path& path, const std::string& filesName) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return false;
    if (!StaysInside(filesName)) {
        LogFailure("DeleteFiles", "\"" + filesName + "\" is not a name inside " + path.string());
        return false;
    }
    fs::path file = path / filesName;
    if (!fs::is_regular_file(file, ec)) return false;
    if (!fs::remove(file, ec)) {
        LogFailure("DeleteFiles", file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

FileAttributes FileHelper::GetAttributes(const Path& path) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    FileAttributes attributes = FileAttributes::None;
    if (!fs::exists(status)) return attributes;
    if (fs::is_directory(status)) attributes = attributes | FileAttributes::Directory;
    if (path.filename().string().starts_with('.')) attributes = attributes | FileAttributes::Hidden;
    // Links are left out because the status describes the link, whose permissions say nothing
    // about its target.
    if (!fs::is_symlink(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        attributes = attributes | FileAttributes::ReadOnly;
    // Normal is set only when no other flag is, so it never appears in a combination. A folder
    // named ".git" gets 2 | 16 = 18.
    if (attributes == FileAttributes::None) attributes = FileAttributes::Normal;
    return attributes;
}

// A filter of None shares a flag with nothing, so everything goes. Hidden keeps ".git", since 18 &
// 2 is not 0. The first failure ends the run and leaves the remaining entries in place.
bool FileHelper::DeleteAllChild(const Path& path, FileAttributes filter) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return true;
    try {
        // Entries are collected before any is deleted, because it is unspecified whether a running
        // directory iterator notices removals.
        std::vector<fs::path> files, folders;
        for (const auto& entry : fs::directory_iterator(path))
            (fs::is_directory(entry.symlink_status()) ? folders : files).push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        for (const fs::path& file : files)
            if (!Shares(GetAttributes(file), filter)) fs::remove(file);
        // Only the subfolder's own attributes are weighed; once it goes, content that would match
        // the filter goes with it.
        for (const fs::path& folder : folders)
            if (!Shares(GetAttributes(folder), filter)) fs::remove_all(folder);
        return true;
    } catch (const std::exception& e) {
        LogFailure("DeleteAllChild", e.what());
        return false;
    }
}

std::string FileHelper::AbsoluteToRelativePath(std::string_view rootPath, std::string_view absolutePath) {
    std::string path(absolutePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    // An empty root would be found at the very end of the path and leave nothing of it.
    if (rootPath.empty()) return path;
    auto at = path.rfind(rootPath);
    if (at == std::string::npos) return path;
    std::string rest = path.substr(at + rootPath.size());
    if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    return rest;
}

std::string FileHelper::GetPathWithoutExtension(std::string_view fullName) {
    auto dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(0, dot));
}

} // namespace game
