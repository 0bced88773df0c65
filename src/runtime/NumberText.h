// Number texts written and read the same way on every standard library: the save file's numbers,
// the HUD's whole figures and the replay script's coordinates.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace six {

// The shortest text that reads back to the same double, as std::to_chars(value) writes it:
// plain digits when they are not longer than the scientific form ("0.001", "123456",
// "12300000"), else d.ddde±XX ("1e+20", "1e-05", "5e-324"); "-0", "inf", "-inf", "nan".
std::string shortestNumberText(double value);

// A whole-valued double in full decimal digits with no point ("-7", "1e20" as 21 digits), as
// std::to_chars(value, std::chars_format::fixed, 0) writes it.
std::string wholeDigitsText(double value);

// The whole text as a finite decimal number, or nothing: an optional minus sign, digits with an
// optional point (at least one digit on either side), an optional exponent (e or E, optional
// sign, digits). The nearest double, as std::from_chars gives it; a number too large for a double
// or too small to be told from zero (but not zero itself) is nothing, as is "inf", "nan", a
// leading "+" or blank, and hexadecimal.
std::optional<double> parseDecimalNumber(std::string_view text);

} // namespace six
