// Number texts that agree across standard libraries, built on printf and strtod, whose decimal
// conversions are exact in every C library we build with (the browser's has no floating-point
// to_chars or from_chars). Both read the "C" locale, which the game never changes.
#include "runtime/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace six {

namespace {

// A positive finite double as significant digits and the decimal exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

std::string scientific(const Decimal& d) {
    std::string s = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        s += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    s += d.exponent < 0 ? "e-" : "e+";
    if (e < 10)
        s += '0';
    return s + std::to_string(e);
}

// Plain digits of a number with digits after the point.
std::string fixed(const Decimal& d) {
    if (d.exponent < 0)
        return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

double readBack(const Decimal& d) {
    return std::strtod(scientific(d).c_str(), nullptr);
}

// The value correctly rounded to `precision` significant digits.
Decimal rounded(double value, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    Decimal d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The next decimal of as many digits above (up) or below d.
Decimal neighbour(Decimal d, bool up) {
    const size_t n = d.digits.size();
    if (up) {
        size_t i = n;
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) { // 9.99 -> 1.00 of the next power of ten
            d.digits = "1" + std::string(n - 1, '0');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    } else {
        if (d.digits == "1" + std::string(n - 1, '0')) { // 1.00 -> 9.99 of the power below
            d.digits = std::string(n, '9');
            --d.exponent;
            return d;
        }
        size_t i = n;
        while (d.digits[i - 1] == '0')
            d.digits[--i] = '9';
        --d.digits[i - 1];
    }
    return d;
}

// The fewest digits that read back to the value; among as few, the nearest to it.
Decimal shortest(double value) {
    for (int precision = 1; precision < 17; ++precision) {
        const Decimal nearest = rounded(value, precision);
        const double back = readBack(nearest);
        if (back == value)
            return nearest;
        // The nearest decimal may fall just outside the values that read back to this double
        // (the gap below a power of two is half the gap above), while the next one on the
        // other side of the value falls inside.
        const Decimal other = neighbour(nearest, back < value);
        if (readBack(other) == value)
            return other;
    }
    return rounded(value, 17); // 17 digits always read back
}

} // namespace

std::string shortestNumberText(double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";
    if (value == 0)
        return sign + "0";
    Decimal d = shortest(std::fabs(value));
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    // Plain digits when they are no longer than the scientific form. A whole number written out
    // has as many characters in its exact digits as in its shortest ones padded with zeros, and
    // then the exact digits are the nearer text.
    const bool whole = d.exponent + 1 >= static_cast<int>(d.digits.size());
    std::string plain = whole ? wholeDigitsText(std::fabs(value)) : fixed(d);
    std::string sci = scientific(d);
    return sign + (plain.size() <= sci.size() ? plain : sci);
}

std::string wholeDigitsText(double value) {
    // The largest double has 309 digits.
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
}

std::optional<double> parseDecimalNumber(std::string_view text) {
    size_t i = 0;
    const auto digitsFrom = [&](size_t& at) {
        const size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    const size_t mantissaStart = i;
    size_t digits = digitsFrom(i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += digitsFrom(i);
    }
    if (digits == 0)
        return std::nullopt;
    const size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsFrom(i) == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    const std::string copy(text);
    const double v = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(v))
        return std::nullopt; // too large for a double
    if (v == 0 && text.substr(mantissaStart, mantissaEnd - mantissaStart).find_first_not_of("0.") !=
                      std::string_view::npos)
        return std::nullopt; // too small to be told from zero
    return v;
}

} // namespace six
