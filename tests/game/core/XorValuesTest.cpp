/*
 * Pins down the number wrappers that store a key and the number XORed with it. The tests look at
 * the two stored words by copying the object's bytes; everything else goes through the
 * conversions, operators, comparisons and ToString. Writing a number draws a new key while reading
 * does not, integer arithmetic wraps at both ends of the range, and mixed operands take the type
 * the plain numbers would. Text is compared with what printf gives, and a format that does not
 * suit the type throws.
 */
#include "game/core/XorValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <memory>

namespace {

using game::XorDouble;
using game::XorFloat;
using game::XorInt;
using game::XorLong;

// The two stored words, key first.
template <class X>
auto Words(const X& x) {
    using Word = std::conditional_t<sizeof(X) == 8, uint32_t, uint64_t>;
    // Mirrors the wrapper's layout: two 32-bit words for the 8-byte types, two 64-bit words for
    // the others.
    struct {
        Word key, value;
    } w;
    // Stops the build if a wrapper gains a field or padding, since the copy below would then
    // misread it.
    static_assert(sizeof w == sizeof x);
    std::memcpy(&w, &x, sizeof w);
    return w;
}

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();

TEST(XorValues, DefaultHoldsZeroWithZeroWords) {
    EXPECT_EQ(XorInt().Value(), 0);
    EXPECT_EQ(XorFloat().Value(), 0.0f);
    EXPECT_EQ(XorLong().Value(), 0);
    EXPECT_EQ(XorDouble().Value(), 0.0);
    EXPECT_EQ(Words(XorLong()).key, 0u);
    EXPECT_EQ(Words(XorLong()).value, 0u);
}

TEST(XorValues, StoresNumberXorFreshKey) {
    XorInt a = 5, b = 5;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.CompareTo(b), 0);
    // Same number, different keys: the bytes differ (a clash has odds of 1 in 2^32).
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
    // XOR undoes itself: key ^ (5 ^ key) is 5.
    EXPECT_EQ(Words(a).key ^ Words(a).value, 5u);

    auto before = Words(a);
    // Storing the number already held still counts as a write and draws a new key.
    a.SetValue(5);
    EXPECT_NE(Words(a).key, before.key);
    before = Words(a);
    ++a;
    EXPECT_NE(Words(a).key, before.key);
    EXPECT_EQ(a.Value(), 6);
    before = Words(a);
    // Adding zero leaves the number at 6 but still goes through a write.
    a += 0;
    EXPECT_NE(Words(a).key, before.key);

    // Reading leaves the key alone.
    before = Words(a);
    [[maybe_unused]] int32_t read = a;
    EXPECT_EQ(Words(a).key, before.key);

    XorDouble d = 2.5;
    // Floating-point numbers are XORed as bit patterns, so the words give back the bits of 2.5,
    // not the integer 2.
    EXPECT_EQ(std::bit_cast<uint64_t>(Words(d).key ^ Words(d).value), std::bit_cast<uint64_t>(2.5));
}

TEST(XorValues, WideKeysAreBitsOfAUnitDouble) {
    // Keys differ from draw to draw, so many are sampled.
    for (int i = 0; i < 2000; ++i) {
        auto key = Words(XorLong(1)).key;
        EXPECT_EQ(key >> 63, 0u);
        double unit = std::bit_cast<double>(key);
        // A NaN pattern would fail here too, as both comparisons are false for it.
        ASSERT_TRUE(unit >= 0.0 && unit < 1.0) << unit;
    }
}

TEST(XorValues, IntegerArithmeticWraps) {
    XorInt max = kIntMax, min = kIntMin, minusOne = -1, one = 1;
    // The same sum on plain ints would be undefined behaviour; the wrapper must give the two's
    // complement result.
    EXPECT_EQ(max + 1, kIntMin);
    EXPECT_EQ(1 + max, kIntMin);
    EXPECT_EQ(max + one, kIntMin);
    EXPECT_EQ(min - 1, kIntMax);
    EXPECT_EQ(min - one, kIntMax);
    // The true result, 2147483648, is one past the maximum and wraps back to the minimum.
    EXPECT_EQ(0 - min, kIntMin);
    EXPECT_EQ(min * -1, kIntMin);
    // The quotient does not fit either, and the plain division is undefined and can trap, so it
    // cannot simply be handed to the / operator.
    EXPECT_EQ(min / -1, kIntMin);
    EXPECT_EQ(min / minusOne, kIntMin);
    EXPECT_EQ(kIntMin / minusOne, kIntMin);

    XorInt x = kIntMax;
    EXPECT_EQ((++x).Value(), kIntMin);
    EXPECT_EQ((--x).Value(), kIntMax);
    x = kIntMin;
    // Postfix returns the number from before the step; the wrapped one is seen on the next line.
    EXPECT_EQ((x--).Value(), kIntMin);
    EXPECT_EQ(x.Value(), kIntMax);
    x += 1;
    EXPECT_EQ(x.Value(), kIntMin);
    x *= 2;
    // Twice the minimum is -2^32, whose low 32 bits are all zero.
    EXPECT_EQ(x.Value(), 0);

    XorLong lmax = kLongMax, lmin = kLongMin;
    EXPECT_EQ(lmax + 1, kLongMin);
    EXPECT_EQ(lmin - 1, kLongMax);
    EXPECT_EQ(lmin / -1, kLongMin);
    // 2 * (2^63 - 1) is 2^64 - 2, which reads as -2 in 64 signed bits.
    EXPECT_EQ(lmax * 2, -2);
}

TEST(XorValues, LongIncrementCarriesAcross32Bits) {
    // This is 2^32 - 1, so the increment has to carry into the upper half of the word; -2^32 below
    // has to borrow from it.
    XorLong x = int64_t{4294967295};
    ++x;
    EXPECT_EQ(x.Value(), int64_t{4294967296});
    --x;
    EXPECT_EQ(x.Value(), int64_t{4294967295});
    XorLong y = int64_t{-4294967296};
    EXPECT_EQ((y--).Value(), int64_t{-4294967296});
    EXPECT_EQ(y.Value(), int64_t{-4294967297});
}

TEST(XorValues, LeftOperandStaysLeft) {
    // Subtraction and division show a swapped operand order: 3 - 10 would give -7 here.
    EXPECT_EQ(10 - XorInt(3), 7);
    EXPECT_EQ(XorInt(10) - 3, 7);
    EXPECT_EQ(10 - XorLong(3), 7);
    EXPECT_EQ(10.0f - XorFloat(3.0f), 7.0f);
    EXPECT_EQ(10.0 - XorDouble(3.0), 7.0);
    EXPECT_EQ(XorInt(10) - XorInt(3), 7);

    EXPECT_EQ(10 / XorInt(3), 3);
    // 3 / 10 truncates to 0, where the swapped division would give 3.
    EXPECT_EQ(XorInt(3) / 10, 0);
    EXPECT_EQ(-7 / XorInt(2), -3); // truncates toward zero
    EXPECT_EQ(XorLong(-7) / 2, -3);
    EXPECT_FLOAT_EQ(1.0f / XorFloat(4.0f), 0.25f);
    EXPECT_DOUBLE_EQ(XorDouble(1.0) / 4, 0.25);
}

TEST(XorValues, MixedOperandsTakeTheLanguagesType) {
    // These checks are made at compile time; a wrong result type stops the build.
    static_assert(std::is_same_v<decltype(XorInt(1) + 1), int32_t>);
    static_assert(std::is_same_v<decltype(XorInt(1) * 1.5), double>);
    static_assert(std::is_same_v<decltype(XorInt(1) + int64_t{1}), int64_t>);
    static_assert(std::is_same_v<decltype(XorLong(1) + 1), int64_t>);
    static_assert(std::is_same_v<decltype(XorFloat(1) * 2), float>);
    static_assert(std::is_same_v<decltype(XorFloat(1) + XorFloat(1)), float>);
    // Narrowing assignments do not compile.
    static_assert(!std::is_convertible_v<double, XorInt>);
    static_assert(!std::is_convertible_v<int64_t, XorInt>);
    static_assert(!std::is_convertible_v<double, XorFloat>);
    static_assert(std::is_convertible_v<int32_t, XorLong>);
    EXPECT_DOUBLE_EQ(XorInt(3) * 1.5, 4.5);
    // The 64-bit operand widens the sum, which is 2147483648 instead of wrapping to the minimum.
    EXPECT_EQ(XorInt(kIntMax) + int64_t{1}, int64_t{kIntMax} + 1);
}

TEST(XorValues, FloatEqualityAndOrder) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    XorFloat n = nan, zero = 0.0f, negZero = -0.0f, one = 1.0f;
    // Equals follows the == of plain floats: NaN differs from itself and the two zeros are equal.
    EXPECT_FALSE(n.Equals(n));
    EXPECT_TRUE(negZero.Equals(zero));
    EXPECT_EQ(negZero.CompareTo(zero), 0);
    // CompareTo, unlike Equals, must give a full order: NaN ties with itself and sorts below
    // everything, even negative infinity.
    EXPECT_EQ(n.CompareTo(n), 0);
    EXPECT_LT(n.CompareTo(XorFloat(-std::numeric_limits<float>::infinity())), 0);
    EXPECT_GT(one.CompareTo(n), 0);
    EXPECT_LT(zero.CompareTo(one), 0);
    // The two zeros compare equal, yet the sign bit survives being stored.
    EXPECT_TRUE(std::signbit(negZero.Value()));
    EXPECT_TRUE(std::isnan(XorDouble(std::nan("")).Value()));

    EXPECT_EQ((++XorFloat(1.5f)).Value(), 2.5f);
    EXPECT_EQ((--XorDouble(0.25)).Value(), -0.75);
    EXPECT_LT(XorInt(3).CompareTo(XorInt(4)), 0);
    EXPECT_GT(XorLong(kLongMax).CompareTo(XorLong(kLongMin)), 0);
}

TEST(XorValues, ToStringFormatsLikeThePlainNumber) {
    EXPECT_EQ(XorInt(-1234).ToString(), "-1234");
    EXPECT_EQ(XorLong(kLongMin).ToString(), "-9223372036854775808");
    // The text is the short form of the float, not the digits of its nearest double, 0.100000001.
    EXPECT_EQ(XorFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(XorDouble(0.1).ToString(), "0.1");

    for (const char* format :
         {"%d", "%08d", "%+d", "[%-6d]", "%x", "%X", "%#o", "%%%d pts", "% 5i", "%.6d"}) {
        char expected[64];
        // The C library serves as the reference, so flags, width and precision must all act as in
        // printf.
        std::snprintf(expected, sizeof expected, format, 1234);
        EXPECT_EQ(XorInt(1234).ToString(format), expected) << format;
        std::snprintf(expected, sizeof expected, format, -5);
        EXPECT_EQ(XorInt(-5).ToString(format), expected) << format;
    }
    for (const char* format : {"%.2f", "%e", "%g", "%10.3f", "%a"}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, format, 3.25);
        EXPECT_EQ(XorDouble(3.25).ToString(format), expected) << format;
        // 3.25 is exact in both float and double, so one expected text serves for both.
        EXPECT_EQ(XorFloat(3.25f).ToString(format), expected) << format;
    }
    // No length modifier is needed for the wide type: 2^40 is 16^10, a one and ten zeros in
    // hexadecimal.
    EXPECT_EQ(XorLong(int64_t{1} << 40).ToString("%x"), "10000000000");
    EXPECT_EQ(XorInt(7).ToString(""), "7");
}

TEST(XorValues, ToStringRejectsFormatsThatDoNotFit) {
    // A format must hold exactly one complete conversion that suits the type. "%*d" and "%d%d"
    // would read a further argument, "%n" writes through a pointer, "%5" never ends and "plain"
    // has no conversion at all.
    for (const char* format : {"%s", "%ld", "%*d", "%d%d", "%f", "plain", "%", "%n", "%5"}) {
        EXPECT_THROW(XorInt(1).ToString(format), std::invalid_argument) << format;
    }
    // "%Lf" expects a long double, and "%.*f" a separate precision argument.
    for (const char* format : {"%d", "%Lf", "%.*f"}) {
        EXPECT_THROW(XorDouble(1).ToString(format), std::invalid_argument) << format;
    }
}

struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(XorValues, ToStringTakesTheLocalesDecimalPoint) {
    std::locale comma(std::locale::classic(), new CommaPoint); // the locale owns its facet
    EXPECT_EQ(XorDouble(2.5).ToString(comma), "2,5");
    // Only the number's own point changes; the dots in the surrounding text stay.
    EXPECT_EQ(XorFloat(2.5f).ToString("v.%.2f.", comma), "v.2,50.");
    EXPECT_EQ(XorInt(12).ToString(comma), "12");
}

} // namespace
