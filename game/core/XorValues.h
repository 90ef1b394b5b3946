#pragma once
// Numbers kept in memory as (number XOR a random key), so that a memory scanner looking for a
// score never finds it. Every assignment draws a fresh key; arithmetic, comparison and
// formatting see the plain number.
//
// Integer arithmetic wraps in two's complement (INT_MIN / -1 gives INT_MIN) rather than
// overflowing. Arithmetic results are plain numbers, not held values. Main thread only: the key
// generators take no lock.

#include <bit>
#include <cstdint>
#include <locale>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

namespace detail {

// A plain number that may stand next to a held value in arithmetic.
template <class U>
concept XorOperand = std::is_arithmetic_v<U> && !std::is_same_v<U, bool>;

// A plain number that converts to T the way the language widens it (int to long, int to float),
// never narrowing: these may be assigned to a held T.
template <class U, class T>
concept WidensTo = XorOperand<U> && std::is_same_v<std::common_type_t<T, U>, T>;

template <class R>
constexpr R WrapAdd(R a, R b) {
    if constexpr (std::is_integral_v<R>) {
        using U = std::make_unsigned_t<R>;
        return static_cast<R>(static_cast<U>(a) + static_cast<U>(b));
    } else {
        return a + b;
    }
}

template <class R>
constexpr R WrapSub(R a, R b) {
    if constexpr (std::is_integral_v<R>) {
        using U = std::make_unsigned_t<R>;
        return static_cast<R>(static_cast<U>(a) - static_cast<U>(b));
    } else {
        return a - b;
    }
}

template <class R>
constexpr R WrapMul(R a, R b) {
    if constexpr (std::is_integral_v<R>) {
        using U = std::make_unsigned_t<R>;
        return static_cast<R>(static_cast<U>(a) * static_cast<U>(b));
    } else {
        return a * b;
    }
}

template <class R>
constexpr R WrapDiv(R a, R b) {
    if constexpr (std::is_integral_v<R>) {
        if (b == 0) throw std::domain_error("integer division by zero");
        // The one quotient that does not fit: MIN / -1 wraps back to MIN.
        if constexpr (std::is_signed_v<R>)
            if (b == -1) return WrapSub(R{0}, a);
        return a / b;
    } else {
        return a / b;
    }
}

// Each held type draws its keys from its own generator.
int32_t DrawKey(std::type_identity<int32_t>);
int32_t DrawKey(std::type_identity<float>);
int64_t DrawKey(std::type_identity<int64_t>);
int64_t DrawKey(std::type_identity<double>);

// An empty format gives the number's shortest round-trip form. Otherwise the format is printf
// text with exactly one conversion that fits the number ("%08d", "%.2f", "%x"), no length
// modifier and no '*'; anything else throws std::invalid_argument. A locale supplies the decimal
// point.
std::string FormatNumber(int32_t number, std::string_view format, const std::locale* locale);
std::string FormatNumber(int64_t number, std::string_view format, const std::locale* locale);
std::string FormatNumber(float number, std::string_view format, const std::locale* locale);
std::string FormatNumber(double number, std::string_view format, const std::locale* locale);

} // namespace detail

template <class T>
class XorValue {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double>);
    using Word = std::conditional_t<sizeof(T) == 4, int32_t, int64_t>;

public:
    // Both words zero: holds 0.
    XorValue() = default;
    // Implicit, so that `score = 0;` and `XorInt s = 10;` read like the plain number.
    template <detail::WidensTo<T> U>
    XorValue(U number) {
        Store(static_cast<T>(number));
    }

    T Value() const { return Load(); }
    void SetValue(T number) { Store(number); }
    operator T() const { return Load(); }

    // Compare the held numbers; the keys play no part.
    bool Equals(const XorValue& other) const { return Load() == other.Load(); }
    // Negative, zero or positive. Floats: NaN sorts below every number and equal to itself.
    int CompareTo(const XorValue& other) const {
        T a = Load(), b = other.Load();
        if (a < b) return -1;
        if (a > b) return 1;
        if (a == b) return 0;
        if constexpr (std::is_floating_point_v<T>) {
            bool aNan = a != a, bNan = b != b;
            if (aNan && bNan) return 0;
            return aNan ? -1 : 1;
        }
        return 0;
    }

    std::string ToString() const { return detail::FormatNumber(Load(), {}, nullptr); }
    std::string ToString(const std::locale& locale) const {
        return detail::FormatNumber(Load(), {}, &locale);
    }
    std::string ToString(std::string_view format) const {
        return detail::FormatNumber(Load(), format, nullptr);
    }
    std::string ToString(std::string_view format, const std::locale& locale) const {
        return detail::FormatNumber(Load(), format, &locale);
    }

    XorValue& operator++() {
        Store(detail::WrapAdd(Load(), T{1}));
        return *this;
    }
    XorValue& operator--() {
        Store(detail::WrapSub(Load(), T{1}));
        return *this;
    }
    XorValue operator++(int) {
        XorValue before = *this;
        ++*this;
        return before;
    }
    XorValue operator--(int) {
        XorValue before = *this;
        --*this;
        return before;
    }

    template <detail::WidensTo<T> U>
    XorValue& operator+=(U rhs) {
        Store(detail::WrapAdd(Load(), static_cast<T>(rhs)));
        return *this;
    }
    template <detail::WidensTo<T> U>
    XorValue& operator-=(U rhs) {
        Store(detail::WrapSub(Load(), static_cast<T>(rhs)));
        return *this;
    }
    template <detail::WidensTo<T> U>
    XorValue& operator*=(U rhs) {
        Store(detail::WrapMul(Load(), static_cast<T>(rhs)));
        return *this;
    }
    template <detail::WidensTo<T> U>
    XorValue& operator/=(U rhs) {
        Store(detail::WrapDiv(Load(), static_cast<T>(rhs)));
        return *this;
    }
    XorValue& operator+=(const XorValue& rhs) { return *this += rhs.Load(); }
    XorValue& operator-=(const XorValue& rhs) { return *this -= rhs.Load(); }
    XorValue& operator*=(const XorValue& rhs) { return *this *= rhs.Load(); }
    XorValue& operator/=(const XorValue& rhs) { return *this /= rhs.Load(); }

    // Mixed with a plain number the result has the type the language gives the two numbers,
    // so `XorInt * 1.5` is a double, as it would be for an int.
    template <detail::XorOperand U>
    friend auto operator+(const XorValue& a, U b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapAdd(static_cast<R>(a.Load()), static_cast<R>(b));
    }
    template <detail::XorOperand U>
    friend auto operator+(U a, const XorValue& b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapAdd(static_cast<R>(a), static_cast<R>(b.Load()));
    }
    template <detail::XorOperand U>
    friend auto operator-(const XorValue& a, U b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapSub(static_cast<R>(a.Load()), static_cast<R>(b));
    }
    template <detail::XorOperand U>
    friend auto operator-(U a, const XorValue& b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapSub(static_cast<R>(a), static_cast<R>(b.Load()));
    }
    template <detail::XorOperand U>
    friend auto operator*(const XorValue& a, U b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapMul(static_cast<R>(a.Load()), static_cast<R>(b));
    }
    template <detail::XorOperand U>
    friend auto operator*(U a, const XorValue& b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapMul(static_cast<R>(a), static_cast<R>(b.Load()));
    }
    template <detail::XorOperand U>
    friend auto operator/(const XorValue& a, U b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapDiv(static_cast<R>(a.Load()), static_cast<R>(b));
    }
    template <detail::XorOperand U>
    friend auto operator/(U a, const XorValue& b) {
        using R = std::common_type_t<T, U>;
        return detail::WrapDiv(static_cast<R>(a), static_cast<R>(b.Load()));
    }
    friend T operator+(const XorValue& a, const XorValue& b) { return detail::WrapAdd(a.Load(), b.Load()); }
    friend T operator-(const XorValue& a, const XorValue& b) { return detail::WrapSub(a.Load(), b.Load()); }
    friend T operator*(const XorValue& a, const XorValue& b) { return detail::WrapMul(a.Load(), b.Load()); }
    friend T operator/(const XorValue& a, const XorValue& b) { return detail::WrapDiv(a.Load(), b.Load()); }

private:
    void Store(T number) {
        key = detail::DrawKey(std::type_identity<T>{});
        value = std::bit_cast<Word>(number) ^ key;
    }
    T Load() const { return std::bit_cast<T>(static_cast<Word>(key ^ value)); }

    Word key = 0;
    Word value = 0; // the number's bits XOR key
};

using XorInt = XorValue<int32_t>;
using XorFloat = XorValue<float>;
using XorLong = XorValue<int64_t>;
using XorDouble = XorValue<double>;

} // namespace game
