#pragma once
// Finds the font files of families and of characters through fontconfig, and remembers the
// files found in "fonts.json" in the cache folder: reading fontconfig's settings costs some
// 10 ms of every start, and a family's file rarely moves. A remembered file is used while its
// size and time are as they were.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

typedef struct _FcConfig FcConfig;

namespace engine {

struct FontFile {
    std::string path;
    int index = 0; // the face inside a collection
};

class FontFinder {
public:
    // The family itself (remembered from an earlier run, or found); else a font for Simplified
    // Chinese (the game's text); else any font. None when no font is installed at all.
    std::optional<FontFile> Find(const std::string& family);
    // An installed font that has the character; none when no font has it.
    std::optional<FontFile> FileWith(char32_t cp);
    // A remembered file that does not open: forgotten, so that the next Find asks fontconfig;
    // true when it was remembered.
    bool Forget(const std::string& file);
    // Whether fontconfig's settings were read in this run (a family found before needs none).
    bool fontconfigLoaded() const { return fontconfig_ != nullptr; }

private:
    struct Remembered {
        std::string path;
        int index = 0;
        uintmax_t size = 0;
        int64_t mtime = 0;
    };
    std::optional<FontFile> RememberedFile(const std::string& family);
    void Remember(const std::string& family, const FontFile& file);
    void LoadRemembered();
    void WriteRemembered();
    FcConfig* Fontconfig();

    // fontconfig's set-up of our own, so that it goes with the finder.
    std::unique_ptr<FcConfig, void (*)(FcConfig*)> fontconfig_{nullptr, nullptr};
    std::optional<std::unordered_map<std::string, Remembered>> remembered_; // read on first use
};

} // namespace engine
