#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace engine {

namespace {

// The whole text as a number, or nothing: "12abc" and "" are mistakes, not 12 and 0.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    if (text.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::optional<Vector2Int> ParseSize(std::string_view text) {
    auto parts = Split(text, 'x');
    if (parts.size() != 2) return std::nullopt;
    auto w = ParseNumber<int>(parts[0]), h = ParseNumber<int>(parts[1]);
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return Vector2Int{*w, *h};
}

std::optional<Rect> ParseRect(std::string_view text) {
    auto parts = Split(text, ',');
    if (parts.size() != 4) return std::nullopt;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        auto n = ParseNumber<float>(parts[static_cast<size_t>(i)]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return Rect{v[0], v[1], v[2], v[3]};
}

} // namespace

LaunchOptions ParseLaunchOptions(int argc, const char* const* argv, std::string& error) {
    LaunchOptions o;
    error.clear();
    auto fail = [&](std::string message) {
        error = std::move(message);
        return o;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        static constexpr std::string_view withValue[] = {"--window",     "--frames",   "--seconds",
                                                         "--screenshot", "--screen",   "--safe-area",
                                                         "--data-dir",   "--cache-dir"};
        bool known = false;
        for (auto name : withValue)
            known = known || arg == name;
        if (!known) return fail("unknown option: " + std::string(arg));
        // "--frames --headless" is a forgotten value, not a file named "--headless".
        if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::string_view(argv[i + 1]).starts_with("--"))
            return fail(std::string(arg) + " needs a value");
        std::string_view value = argv[++i];

        if (arg == "--window") {
            o.windows.emplace_back(value);
        } else if (arg == "--frames") {
            auto n = ParseNumber<int>(value);
            if (!n || *n < 0)
                return fail("--frames wants a whole number of frames, not '" + std::string(value) + "'");
            o.frames = *n;
        } else if (arg == "--seconds") {
            auto s = ParseNumber<double>(value);
            if (!s || !(*s > 0))
                return fail("--seconds wants a positive number, not '" + std::string(value) + "'");
            o.seconds = *s;
        } else if (arg == "--screenshot") {
            o.screenshot = value;
        } else if (arg == "--screen") {
            o.screen = ParseSize(value);
            if (!o.screen)
                return fail("--screen wants WIDTHxHEIGHT in pixels, not '" + std::string(value) + "'");
        } else if (arg == "--safe-area") {
            o.safeArea = ParseRect(value);
            if (!o.safeArea)
                return fail("--safe-area wants X,Y,WIDTH,HEIGHT, not '" + std::string(value) + "'");
        } else if (arg == "--data-dir") {
            o.dataDir = std::string(value);
        } else if (arg == "--cache-dir") {
            o.cacheDir = std::string(value);
        }
    }

    if (o.frames && o.seconds) return fail("--frames and --seconds cannot be used together");
    if (!o.screenshot.empty() && o.frames == 0) return fail("--screenshot needs at least one frame");
    if (!o.screenshot.empty() && !o.frames && !o.seconds) o.frames = 1;
    if (o.safeArea) {
        Vector2Int s = o.screen.value_or(Vector2Int{640, 1136});
        const Rect& a = *o.safeArea;
        if (a.x < 0 || a.y < 0 || a.width <= 0 || a.height <= 0 || a.x + a.width > s.x ||
            a.y + a.height > s.y)
            return fail("--safe-area must lie inside the " + std::to_string(s.x) + "x" + std::to_string(s.y) +
                        " screen");
    }
    return o;
}

const char* LaunchUsage() {
    return "usage: idiom-crossword [options]\n"
           "  --headless              no window; only the frame a screenshot saves is drawn\n"
           "  --window PATH           open a window file at start (may be repeated)\n"
           "  --frames N              run N frames on the virtual clock, then exit\n"
           "  --seconds S             run S seconds on the real clock, then exit\n"
           "  --screenshot FILE       save the last frame run as PNG (default: one frame)\n"
           "  --screen WxH            the simulated phone screen in pixels (default 640x1136)\n"
           "  --safe-area X,Y,W,H     its safe area, origin bottom-left (default: the whole screen)\n"
           "  --data-dir DIR          saves and the log (default $XDG_DATA_HOME/idiom-crossword)\n"
           "  --cache-dir DIR         caches (default $XDG_CACHE_HOME/idiom-crossword)\n"
           "  --help                  this text\n";
}

} // namespace engine
