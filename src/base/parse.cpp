/*
 * Turns user text into numbers, and angles into text and back. parseSum scans character by
 * character and passes each finished term to addTerm, which adds it to the caller's sum or writes
 * the message. formatAngle and parseAngle work in opposite directions on the degree, minute and
 * second digits. Results and errors travel through return values and reference parameters; nothing
 * is kept between calls.
 */
#include "base/parse.h"

#include <cmath>

#include "base/numtext.h"
#include "base/strings.h"
#include "base/vntext.h"

namespace land::base {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds a finished term to sum. A term with two "." (or only ".") is not a
// number: the message is the one a failed conversion gives.
bool addTerm(std::string_view term, char sign, double &sum, std::string &message) {
  // An empty term counts as success, which lets a leading sign or two signs in a row through.
  if (term.empty()) return true;
  double v = 0;
  if (!isPlainNumber(term) || !isNumber(term, v)) {
    message = "'";
    message.append(term);
    message += "' is not a valid floating point value";
    return false;
  }
  sum += sign == '-' ? -v : v;
  return true;
}

}  // namespace

bool parseSum(std::string_view text, double &sum, std::string &message) {
  sum = 0;
  char sign = '+';
  std::size_t termStart = 0, termLen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c) || c == '.') {
      if (termLen == 0) termStart = i;
      ++termLen;
      // No sign follows the last term to close it, so it is added when its last character is also
      // the last of the text.
      if (i + 1 == text.size() && !addTerm(text.substr(termStart, termLen), sign, sum, message)) return false;
    } else if (c == '+' || c == '-') {
      if (!addTerm(text.substr(termStart, termLen), sign, sum, message)) return false;
      termLen = 0;
      sign = c;
    } else {
      message = "loi ky tu thu ";
      // The term still open is dropped: "12a" reports position 3 and leaves sum at 0.
      appendInt(message, static_cast<long long>(i + 1));
      return false;
    }
  }
  return true;
}

std::string formatAngle(int decimals, std::string_view separator, double x) {
  if (decimals < 0) decimals = 0;
  double whole = 0;
  double frac = std::fabs(std::modf(x, &whole));
  double minutesExact = frac * 60;
  double minutesWhole = 0;
  double seconds = std::fabs(std::modf(minutesExact, &minutesWhole)) * 60;
  long long minutes = static_cast<long long>(minutesWhole);
  // 30.2 is stored slightly low and splits into 11 minutes and 59.9999999999974 seconds; this step
  // turns that into 12 minutes and 0 seconds.
  if (roundTo(seconds, 6) >= 60) {
    seconds -= 60;
    if (roundTo(seconds, 6) == 0) seconds = 0;
    ++minutes;  // may reach 60: nothing is carried into the degrees
  }
  std::string deg = padLeft(formatFixed(std::fabs(whole), 0), 3, ' ');
  std::string mm = padLeft(formatInt(minutes), 2, '0');
  std::string ss = padLeft(formatFixed(seconds, decimals),
                           static_cast<std::size_t>(decimals == 0 ? 2 : decimals + 3), '0');
  std::string r;
  if (separator == ".") {
    if (decimals > 0) {
      std::size_t dot = ss.find('.');
      if (dot != std::string::npos) ss.erase(dot, 1);
    }
    r = deg;
    r.append(".").append(mm).append(ss);
  } else {
    r = deg;
    r.append(separator).append(mm).append(separator).append(ss);
  }
  // The sign is taken from x because zero degrees cannot show it: -0.5 with "." and 0 decimals
  // gives "-0.3000".
  if (x < 0) {
    r.erase(0, r.find_first_not_of(' '));
    r.insert(r.begin(), '-');
  }
  return r;
}

double parseAngle(std::string_view text, int &error) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  double result = 0;
  bool failed = false;
  auto addPart = [&](std::string_view part, double divisor) {
    double v = 0;
    if (isNumber(part, v)) result += v / divisor;
    else failed = true;
  };
  std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) {
    addPart(text, 1);
  } else {
    std::string_view rest = text.substr(dot + 1);
    std::string_view minutes = rest.substr(0, 2);
    std::string seconds(rest.substr(minutes.size()));
    // The first two digits are whole seconds, so "075" becomes "07.5" before the division by 3600.
    if (seconds.size() > 2) seconds.insert(2, 1, '.');
    addPart(text.substr(0, dot), 1);
    addPart(minutes, 60);
    addPart(seconds, 3600);
  }
  // Success leaves an earlier 1 in place, so a caller that reuses error must clear it between
  // calls.
  if (failed) error = 1;
  return negative ? -result : result;
}

std::string_view angleFormatMessage() { return TV3("Góc sai định dạng"); }

}  // namespace land::base
