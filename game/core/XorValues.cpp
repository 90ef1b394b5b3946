/*
 * Draws random integer keys for four number types and turns numbers into text. Each key type has
 * its own generator, seeded from the clock and the random device on the first draw. Formatting
 * takes either the shortest text of the number or one printf-style directive, which is checked and
 * split before it reaches snprintf; a given locale then replaces the decimal point and the literal
 * text is put round the result.
 */
#include "game/core/XorValues.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>

namespace game::detail {

namespace {

uint64_t DefaultSeed() {
    // Time mixed with the device source, so that generators made in the same tick still differ.
    auto now = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return now ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
}

uint32_t DefaultSeed32() {
    // Folds the upper half into the lower, so the device bits survive the cut to 32 bits.
    uint64_t seed = DefaultSeed();
    return static_cast<uint32_t>(seed ^ (seed >> 32));
}

int32_t DrawKey32(std::mt19937& rnd) {
    // Upper bound exclusive: INT32_MAX is never a key.
    std::uniform_int_distribution<int32_t> range(std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max() - 1);
    return range(rnd);
}

int64_t DrawKey64(std::mt19937_64& rnd) {
    // The bits of a double in [0, 1): 53 random bits scaled exactly, so never 1.0.
    double unit = static_cast<double>(rnd() >> 11) * 0x1.0p-53;
    // The key is the bit pattern, not the value: a draw with only its top bit set shifts to 2^52,
    // scales to 0.5 and gives 0x3FE0000000000000.
    return std::bit_cast<int64_t>(unit);
}

struct FormatParts {
    std::string prefix;
    std::string directive; // "%" flags width precision, without the conversion letter
    char conversion = 0;
    std::string suffix;
};

// Accepts exactly one directive and throws on none or a second. "HP %05d/100%%" splits into prefix
// "HP ", directive "%05", conversion d and suffix "/100%".
FormatParts ParseFormat(std::string_view format, bool integral) {
    auto fail = [&]() -> FormatParts {
        throw std::invalid_argument("bad number format: " + std::string(format));
    };
    FormatParts parts;
    bool seen = false;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        std::string& literal = seen ? parts.suffix : parts.prefix;
        if (c != '%') {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            literal += '%';
            i += 2;
            continue;
        }
        if (seen) return fail();
        size_t start = i++;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
            ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                ++i;
        }
        if (i == format.size()) return fail();
        char conv = format[i];
        std::string_view allowed = integral ? "diouxX" : "fFeEgGaA";
        // A length modifier or '*' fails here too, so snprintf gets no directive that wants
        // another argument or type.
        if (allowed.find(conv) == std::string_view::npos) return fail();
        parts.directive.assign(format.substr(start, i - start));
        parts.conversion = conv;
        seen = true;
        ++i;
    }
    if (!seen) return fail();
    return parts;
}

template <class... Args>
std::string Printf(const std::string& fmt, Args... args) {
    // The first call measures, the second writes; the extra byte it is given is the string's own
    // terminator.
    int n = std::snprintf(nullptr, 0, fmt.c_str(), args...);
    if (n < 0) throw std::invalid_argument("bad number format: " + fmt);
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt.c_str(), args...);
    return out;
}

void ApplyDecimalPoint(std::string& text, const std::locale* locale) {
    if (!locale) return;
    char point = std::use_facet<std::numpunct<char>>(*locale).decimal_point();
    for (char& c : text)
        if (c == '.') c = point;
}

template <class T>
std::string Format(T number, std::string_view format, const std::locale* locale) {
    std::string body;
    FormatParts parts;
    if (format.empty()) {
        char buf[64];
        // Gives the shortest text that reads back as the same number, which fits the 64 bytes.
        auto res = std::to_chars(buf, buf + sizeof buf, number);
        body.assign(buf, res.ptr);
    } else {
        parts = ParseFormat(format, std::is_integral_v<T>);
        bool isUnsigned = std::string_view("ouxX").find(parts.conversion) != std::string_view::npos;
        std::string fmt = parts.directive;
        if constexpr (std::is_integral_v<T>) {
            // Pass exactly the type the conversion expects.
            fmt += "ll";
            fmt += parts.conversion;
            using LL = long long;
            using ULL = unsigned long long;
            // Going through the unsigned type of the same width keeps -1 as an int32_t at ffffffff
            // under %x, not sixteen f's.
            body = isUnsigned ? Printf(fmt, static_cast<ULL>(static_cast<std::make_unsigned_t<T>>(number)))
                              : Printf(fmt, static_cast<LL>(number));
        } else {
            fmt += parts.conversion;
            body = Printf(fmt, static_cast<double>(number));
        }
    }
    // Runs on the number alone, so dots in the prefix and suffix stay.
    ApplyDecimalPoint(body, locale);
    return parts.prefix + body + parts.suffix;
}

} // namespace

// The tag argument picks the overload, as return types cannot; the generator is static, so later
// calls go on with its sequence.
int32_t DrawKey(std::type_identity<int32_t>) {
    static std::mt19937 rnd(DefaultSeed32());
    return DrawKey32(rnd);
}

int32_t DrawKey(std::type_identity<float>) {
    static std::mt19937 rnd(DefaultSeed32());
    return DrawKey32(rnd);
}

int64_t DrawKey(std::type_identity<int64_t>) {
    static std::mt19937_64 rnd(DefaultSeed());
    return DrawKey64(rnd);
}

int64_t DrawKey(std::type_identity<double>) {
    static std::mt19937_64 rnd(DefaultSeed());
    return DrawKey64(rnd);
}

std::string FormatNumber(int32_t number, std::string_view format, const std::locale* locale) {
    return Format(number, format, locale);
}
std::string FormatNumber(int64_t number, std::string_view format, const std::locale* locale) {
    return Format(number, format, locale);
}
// T stays float here, so with an empty format 0.1f gives 0.1 and not the longer text of its double
// value.
std::string FormatNumber(float number, std::string_view format, const std::locale* locale) {
    return Format(number, format, locale);
}
std::string FormatNumber(double number, std::string_view format, const std::locale* locale) {
    return Format(number, format, locale);
}

} // namespace game::detail
