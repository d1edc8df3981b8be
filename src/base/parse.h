// The signed sum parser and the degrees-minutes-seconds angle text. A parser
// that meets a wrong text returns the message for the user; its caller shows it.
#pragma once

#include <string>
#include <string_view>

namespace land::base {

// Sum parser: reads "120.5+30-12" and sets sum to the signed sum of its terms
// (a leading sign sets the first term's sign; of two signs in a row the second
// wins). Any character other than a digit, ".", "+" or "-" stops the parse with
// the message "loi ky tu thu <position>" (1-based) and returns false; a term
// that is not a number (two ".") gives a conversion message and false.
// sum then holds what was added so far. The empty text gives true and 0.
bool parseSum(std::string_view text, double &sum, std::string &message);

// Angle formatter: x in decimal degrees as degrees (right-aligned in 3
// characters), minutes (2 digits) and seconds with `decimals` decimals (2 or
// decimals+3 wide, zero padded). With separator "." the text is D.MMSS (the
// seconds' own point removed); with any other separator D<sep>MM<sep>SS.
// Negative angles lose the leading spaces and get "-" in front.
// formatAngle(0, ".", 30.2519444) = " 30.1507".
std::string formatAngle(int decimals, std::string_view separator, double x);

// Angle parser: reads the formatter's "." form ([-]D.MMSS[S...], or plain
// degrees without ".") and returns decimal degrees. "1507" after the point is
// 15'07", "15075" 15'07.5". When a part is not a number (an empty part
// included) sets error to 1 and returns the sum of the parts that passed (the
// caller shows angleFormatMessage()); error is left untouched otherwise.
double parseAngle(std::string_view text, int &error);

// "Góc sai định dạng": the message of an angle text parseAngle refused.
std::string_view angleFormatMessage();

}  // namespace land::base
