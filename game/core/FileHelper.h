#pragma once
// File and folder helpers of the framework layer. Operations that touch the disk never throw:
// a failure is logged as an error and answers false (or 0 for the sizes).

#include "engine/Task.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

// File attributes as the helpers filter by them. Hidden means a name starting with ".", ReadOnly
// a file its owner may not write; Normal is a plain file with none of the others.
enum class FileAttributes : unsigned {
    None = 0,
    ReadOnly = 1,
    Hidden = 2,
    Directory = 16,
    Normal = 128,
};
constexpr FileAttributes operator|(FileAttributes a, FileAttributes b) {
    return static_cast<FileAttributes>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Shares(FileAttributes a, FileAttributes b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

class FileHelper {
public:
    using Path = std::filesystem::path;

    // False when `src` is no file; otherwise creates the folder of `dest` and copies. Without
    // `overwrite`, an existing `dest` is a failure.
    static bool CopyFile(const Path& src, const Path& dest, bool overwrite);

    // Whether the name's extension, dot included (".meta"), is one of the list's.
    static bool IsIgnoreFile(std::string_view fileName, const std::vector<std::string>& ignoreExtensions);
    // Whether the last part of the path is one of the list's.
    static bool IsIgnoreFolder(std::string_view fullName, const std::vector<std::string>& ignoreFolders);

    // Copies the files and subfolders of `scrFolder` into `destFolder`, passing over ignored
    // extensions and folders; an existing file is kept unless `isCover`, then it is replaced.
    // `notifyCallback` receives each copied target. A failure is logged, ends the copy and
    // answers false. Linked folders are not followed, and a destination inside the source is
    // refused.
    static bool CopyDirectoryAllChildren(const Path& scrFolder, const Path& destFolder,
                                         const std::vector<std::string>& ignoreExtensions,
                                         const std::vector<std::string>& ignoreFolders, bool isCover,
                                         const std::function<void(const std::string&)>& notifyCallback = {});

    // Creates the folder, then replaces the file with the text (an empty text leaves an empty file).
    static bool WriteTextToFile(const Path& path, std::string_view text);
    // The same with the first `length` bytes; a length past the bytes is refused.
    static bool WriteBytesToFile(const Path& path, std::span<const uint8_t> bytes, int64_t length);
    // As WriteBytesToFile, into a folder that must exist.
    static bool CreateAssetbundleFile(const Path& path, std::span<const uint8_t> bytes, int64_t length);

    // Kilobytes below the folder, each file's length rounded down on its own; 0 for no folder.
    static int64_t GetAllFileSize(const Path& filePath);
    // The file's length in bytes; 0 when there is no such file.
    static int64_t GetFileSize(const Path& filePath);

    // Reads `src` (a path or a "file://" address) and writes its bytes to `dest`; a source that
    // cannot be read logs the warning "CopyStreamingAssetsToFile:<src>,Error:<reason>".
    static engine::Task<bool> CopyStreamingAssetsToFile(std::string src, Path dest);

    // Reads the bundle file `path`/`name` (a path or a "file://" address) over a frame and
    // instantiates its main asset, the bundle's one window file, as a scene root. None, with the
    // reason logged, when the file cannot be read or opened or holds no single window file.
    static engine::Task<engine::GameObject*> LoadAssetbundleFromLocal(std::string path, std::string name);

    // Deletes the file `path` + `name`; true when no such file remains. A name that would leave
    // the folder (absolute, or with "..") is refused.
    static bool DeleteFile(const std::string& path, const std::string& name);
    // False when the folder or the file `filesName` in it does not exist; else deletes it.
    static bool DeleteFiles(const Path& path, const std::string& filesName);
    // Deletes every file, then every subfolder with its content, whose attributes share no flag
    // with `filter`. Links are removed, never followed. A missing folder does nothing.
    static bool DeleteAllChild(const Path& path, FileAttributes filter);
    static FileAttributes GetAttributes(const Path& path);

    // The absolute path with "\" turned into "/", and when `rootPath` occurs in it, the part
    // after its last occurrence without one leading "/".
    static std::string AbsoluteToRelativePath(std::string_view rootPath, std::string_view absolutePath);
    // The text before the last "." (wherever it is), or the whole text.
    static std::string GetPathWithoutExtension(std::string_view fullName);
};

} // namespace game
