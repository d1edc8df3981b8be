/*
 * Converts between text and numbers. Reading runs through readNumber: scanNumber checks the
 * grammar, from_chars computes the value, and the integer readers narrow that double. General and
 * fixed output both start from the 15 digits of significantDigits, while roundTo works on the
 * stored double, so the two can differ: 1.005 to two decimals is 1.01 from formatFixed but 1.00
 * from roundTo.
 */
#include "base/numtext.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace land::base {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Scans the number grammar over text (leading spaces allowed). On success sets
// [begin, end) to the number's characters and tells whether it overflows when
// from_chars reports it out of range (decimal magnitude above 0).
bool scanNumber(std::string_view text, bool rejectLeadingE, std::size_t &begin, bool &wouldOverflow) {
  std::size_t n = text.size(), i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return false;
  if (rejectLeadingE && (text[i] == 'e' || text[i] == 'E')) return false;
  begin = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t intStart = i;
  while (i < n && isDigit(text[i])) ++i;
  std::size_t intDigits = i - intStart;
  std::size_t intLeadingZeros = 0;
  while (intLeadingZeros < intDigits && text[intStart + intLeadingZeros] == '0') ++intLeadingZeros;
  std::size_t fracDigits = 0, fracLeadingZeros = 0;
  bool fracNonZeroSeen = false;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) {
      if (text[i] != '0') fracNonZeroSeen = true;
      else if (!fracNonZeroSeen) ++fracLeadingZeros;
      ++fracDigits;
      ++i;
    }
  }
  if (intDigits + fracDigits == 0) return false;
  long long exp = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
    std::size_t expStart = i;
    while (i < n && isDigit(text[i])) {
      // The exponent stops growing once it reaches 100000000, so a long run of digits cannot
      // overflow it; the remaining digits are still consumed.
      if (exp < 100000000) exp = exp * 10 + (text[i] - '0');
      ++i;
    }
    if (i == expStart) return false;
    if (negExp) exp = -exp;
  }
  if (i != n) return false;
  long long significant = static_cast<long long>(intDigits - intLeadingZeros);
  // Places the first nonzero digit relative to the decimal point: "123.4e2" gives 3 + 2 = 5,
  // "0.00012e1" gives 1 - 3 = -2. Only the sign matters, to tell a value too large from one too
  // small.
  long long magnitude = significant > 0 ? significant + exp : exp - static_cast<long long>(fracLeadingZeros);
  wouldOverflow = magnitude > 0;
  return true;
}

bool readNumber(std::string_view text, bool rejectLeadingE, double &value) {
  std::size_t begin = 0;
  bool overflow = false;
  if (!scanNumber(text, rejectLeadingE, begin, overflow)) return false;
  const char *first = text.data() + begin;
  const char *last = text.data() + text.size();
  bool negative = *first == '-';
  // from_chars accepts a leading "-" but not a "+".
  if (*first == '+') ++first;
  double v = 0;
  auto r = std::from_chars(first, last, v);
  // from_chars reports the same error for too large and too small and leaves v alone, so the
  // scan's verdict decides: "1e999" is refused, "-1e-999" becomes -0.0.
  if (r.ec == std::errc::result_out_of_range) {
    if (overflow) return false;
    v = negative ? -0.0 : 0.0;
  } else if (r.ec != std::errc() || r.ptr != last) {
    return false;
  }
  value = v;
  return true;
}

// x to 15 significant digits: digits "ddddddddddddddd" (15) and the decimal
// exponent of the first one. x must be finite and not zero.
void significantDigits(double x, char digits[15], int &exponent) {
  char buf[40];
  // Precision 14 means one digit before the point and 14 after. Rounding may carry into the
  // exponent: 999999999999999.9 gives digits 1000... with exponent 15.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  // "d.ddddddddddddddde[+-]XX"
  int k = 0;
  const char *p = buf;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (isDigit(*p)) digits[k++] = *p;
  int e = 0;
  // The "+" of the exponent is skipped because from_chars would reject it; a "-" is left for it to
  // read.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, e);
  exponent = e;
}

const char *nonFinite(double x) {
  if (std::isnan(x)) return "NAN";
  return x > 0 ? "INF" : "-INF";
}

}  // namespace

bool isNumber(std::string_view text, double &value) { return readNumber(text, true, value); }

bool isPlainNumber(std::string_view text) {
  double v = 0;
  return readNumber(text, false, v);
}

double numberOr(std::string_view text, double def) {
  double v = 0;
  return readNumber(text, true, v) ? v : def;
}

bool readInteger(std::string_view text, int &value) {
  double v = 0;
  if (!readNumber(text, true, v)) return false;
  // The range is checked on the double because casting a value outside int is undefined.
  if (v != std::trunc(v) || v < static_cast<double>(INT_MIN) || v > static_cast<double>(INT_MAX)) return false;
  value = static_cast<int>(v);
  return true;
}

int integerOf(std::string_view text) {
  int v = 0;
  return readInteger(text, v) ? v : 0;
}

int int16Of(std::string_view text) {
  int v = integerOf(text);
  return (v >= -32768 && v <= 32767) ? v : 0;
}

double powerOfTen(int n) {
  // These powers are exact as doubles: 5^22 still fits in the 53-bit mantissa, 5^23 does not.
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (n <= 0) return 1.0;
  if (n <= 22) return kExact[n];
  // Beyond the exact powers: the nearest double of "1e<n>" (infinity past 308).
  if (n > 308) return std::numeric_limits<double>::infinity();
  char buf[8] = {'1', 'e'};
  auto r = std::to_chars(buf + 2, buf + sizeof buf, n);
  double v = 0;
  std::from_chars(buf, r.ptr, v);
  return v;
}

double roundTo(double x, int n) {
  if (x == 0 || !std::isfinite(x)) return x == 0 ? 0.0 : x;
  double p = powerOfTen(n);
  double m = std::fabs(x) * p;
  double i = std::floor(m);
  double f = m - i;
  double r = i;
  if (f > 0.5 || (f == 0.5 && std::fmod(i, 2.0) != 0)) r = i + 1;
  // Returns a plain zero, so -0.4 to 0 decimals does not become -0.
  if (r == 0) return 0.0;
  r /= p;
  return x < 0 ? -r : r;
}

void appendGeneral(std::string &out, double x) {
  if (!std::isfinite(x)) { out += nonFinite(x); return; }
  if (x == 0) { out += '0'; return; }
  char d[15];
  int e = 0;
  significantDigits(x, d, e);
  int len = 15;
  while (len > 1 && d[len - 1] == '0') --len;
  if (x < 0) out += '-';
  // Three layouts by the first digit's exponent e: 1.5e-7 prints "1.5E-7"; 1200 has digits "12"
  // and e = 3, so two zeros are added; 0.05 has e = -2, so one zero goes between "0." and "5".
  if (e < -5 || e >= 15) {
    out += d[0];
    if (len > 1) {
      out += '.';
      out.append(d + 1, len - 1);
    }
    out += 'E';
    if (e < 0) out += '-';
    appendInt(out, e < 0 ? -e : e);
  } else if (e >= 0) {
    int intLen = e + 1;
    if (len <= intLen) {
      out.append(d, len);
      out.append(intLen - len, '0');
    } else {
      out.append(d, intLen);
      out += '.';
      out.append(d + intLen, len - intLen);
    }
  } else {
    out += "0.";
    out.append(-e - 1, '0');
    out.append(d, len);
  }
}

std::string formatGeneral(double x) {
  std::string s;
  appendGeneral(s, x);
  return s;
}

void appendFixed(std::string &out, double x, int n) {
  if (n < 0) n = 0;
  if (!std::isfinite(x)) { out += nonFinite(x); return; }
  // Digits of the value, the first one at 10^e; rounded to keep digits.
  char d[16];
  int len = 0, e = 0;
  if (x != 0) {
    significantDigits(x, d + 1, e);
    d[0] = '0';  // room for a carry
    len = 16;
    // For 9.96 with one decimal, e = 0 and keep = 2: the 6 rounds up, both nines turn to 0 and the
    // carry lands in d[0], giving "10.0". With keep = 0 the first digit alone decides (0.06 gives
    // "0.1"); below 0 the value is under a tenth of the last place and becomes zero.
    int keep = e + n + 1;  // digits d[1..keep] stay
    if (keep < 15) {
      bool up = keep >= 0 && d[1 + keep] >= '5';
      len = keep < 0 ? 1 : keep + 1;
      if (up) {
        int k = len - 1;
        while (d[k] == '9') d[k--] = '0';
        ++d[k];
      }
    }
    // d[0] is at 10^(e+1).
    ++e;
  }
  std::string_view digits(d, static_cast<std::size_t>(len));
  // pos is a power of ten. Positions outside the kept digits read as '0', which pads short values
  // and covers x = 0, where len is 0.
  auto digitAt = [&](int pos) -> char {
    int k = e - pos;
    return (k >= 0 && k < len) ? digits[k] : '0';
  };
  std::size_t start = out.size();
  bool nonZero = false;
  int top = e > 0 ? e : 0;
  while (top > 0 && digitAt(top) == '0') --top;
  for (int pos = top; pos >= -n; --pos) {
    if (pos == -1) out += '.';
    char c = digitAt(pos);
    if (c != '0') nonZero = true;
    out += c;
  }
  // The sign goes in last because only the finished digits tell whether anything but zeros
  // remains: -0.04 with one decimal is "0.0".
  if (x < 0 && nonZero) out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), '-');
}

std::string formatFixed(double x, int n) {
  std::string s;
  appendFixed(s, x, n);
  return s;
}

void appendInt(std::string &out, long long v) {
  // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

std::string formatInt(long long v) {
  std::string s;
  appendInt(s, v);
  return s;
}

}  // namespace land::base
