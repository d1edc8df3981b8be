// Trimming, padding and small text edits of 8-bit strings. Bytes are
// characters; only the ASCII space (32) counts as white space.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace land::base {

// Text without its leading spaces.
std::string trimLeft(std::string_view text);
// Text without its trailing spaces.
std::string trimRight(std::string_view text);
// Text without its leading and trailing spaces.
std::string trim(std::string_view text);
// The same as trim, as a view into text (no copy); valid while text lives.
std::string_view trimView(std::string_view text);
// trim, then every run of spaces inside shortened to one space.
std::string trimCollapse(std::string_view text);
// Writes trimCollapse of text into out (room for text.size() bytes; no NUL is
// added) and returns the length written. Allocates nothing.
std::size_t trimCollapseTo(std::string_view text, char *out);
// Text without its leading c characters; if nothing is left, the one-character text c.
std::string stripLeading(std::string_view text, char c);
// Text preceded by as many c as needed to reach width; a longer text is unchanged.
std::string padLeft(std::string_view text, std::size_t width, char c);
// Text with every space replaced by "0".
std::string spacesToZeros(std::string_view text);
// Whether a and b hold the same bytes when ASCII letters are taken without
// their case ("Soto" == "SOTO"); every other byte, 8-bit letters included,
// equals only itself. Names of fields, indexes, keywords and automation paths
// compare this way.
inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// File name with the extension after the last "." of its name part (the text
// after the last "\" or "/") replaced by ext (given without the dot); a name
// without "." gets "." and ext appended. "to12.txt","cd1" -> "to12.cd1".
std::string replaceExtension(std::string_view fileName, std::string_view ext);

}  // namespace land::base
