// Numbers from and to text, never through the process locale: "." is always
// the decimal separator (std::from_chars / std::to_chars underneath).
#pragma once

#include <string>
#include <string_view>

namespace land::base {

// Number check. Leading spaces are skipped; then an optional "+" or "-",
// digits, an optional "." with digits, an optional exponent ("E" or "e", an
// optional sign, digits). The whole rest must be consumed (a trailing space is
// not a number); the empty text and a text starting with "e"/"E" are not
// numbers. "5." and ".5" are accepted (at least one mantissa digit), an
// overflowing value is not a number, an underflowing one reads as 0.
// True and value set when the text is a number; false and value untouched otherwise.
bool isNumber(std::string_view text, double &value);
// The same grammar without the rule on a leading "e"/"E" (which reads as not a
// number anyway, having no mantissa digit): true when text is a decimal number.
bool isPlainNumber(std::string_view text);
// The value of text when isNumber accepts it, else def.
double numberOr(std::string_view text, double def = 0.0);
// Strict integer: the value when text passes isNumber, holds a whole number
// and fits in 32 bits ("12", "12.0", "1e3"); 0 otherwise ("12.5", "abc", "").
int integerOf(std::string_view text);
// The same as integerOf, telling whether text was such an integer.
bool readInteger(std::string_view text, int &value);
// The value for a 16-bit field: integerOf(text) when it lies in -32768..32767,
// else 0 ("40000" and "12.5" both give 0).
int int16Of(std::string_view text);

// 10 raised to n as a double; 1 for n <= 0.
double powerOfTen(int n);
// x rounded to n decimals: |x|*10^n is split into integer part i and fraction f
// (the stored double, no decimal correction); f > 0.5 rounds up, f < 0.5 down,
// exactly 0.5 goes to the even i. The sign of x is kept; zero stays zero.
// roundTo(2.5,0)=2, roundTo(-3.5,0)=-4, roundTo(1.005,2)=1.00 (1.005 is stored below).
double roundTo(double x, int n);

// General format: up to 15 significant digits, no trailing zeros, "." as
// separator, no exponent unless the decimal exponent is below -5 or 15 and
// above (then "1.5E-7", "1E15": mantissa, "E", "-" when negative, exponent
// digits). 0.1 -> "0.1", 2.0 -> "2", -0 -> "0", 1e14 -> "100000000000000".
// Not a number and infinities give "NAN", "INF", "-INF".
std::string formatGeneral(double x);
// Appends formatGeneral(x) to out.
void appendGeneral(std::string &out, double x);
// Fixed format with n decimals (n < 0 counts as 0). The value is first taken
// to its 15 significant digits (what formatGeneral shows), then rounded half
// away from zero at the n-th decimal, so 0.25 -> "0.3", 0.35 -> "0.4",
// -2.45 -> "-2.5" with one decimal. A result that rounds to zero has no sign.
std::string formatFixed(double x, int n);
// Appends formatFixed(x, n) to out.
void appendFixed(std::string &out, double x, int n);
// Decimal text of an integer.
std::string formatInt(long long v);
// Appends formatInt(v) to out.
void appendInt(std::string &out, long long v);

}  // namespace land::base
