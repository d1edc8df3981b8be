// Vietnamese 8-bit texts. Built-in texts are written once in UTF-8 and turned
// into their bytes at compile time:
//   TV3("Thông báo")   the TCVN3 (TCVN 5712:1993 VN3) bytes
//   TVNI("Thông báo")  the VNI Windows bytes (base letter, then mark bytes)
// Both give a std::string_view of static, NUL-terminated bytes (.data() is a
// C string). A character the encoding lacks does not compile; VN3 has no
// capitals with tone marks (only A-Z and Ă Â Ê Ô Ơ Ư Đ), so titles shown in a
// capital font are written in lower case. The runtime converters below are
// for tests and tools, and for the optional Unicode output of the reports;
// the libraries never change the texts they store or return.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace land::base {

// UTF-8 to TCVN3. A character VN3 lacks sets *ok to false (when ok is given):
// a capital with a tone mark becomes its lower-case letter (as a capital font
// would show it), anything else "?". Malformed UTF-8 counts as lacking too.
std::string toTcvn3(std::string_view utf8, bool *ok = nullptr);
// UTF-8 to VNI. A character VNI lacks becomes "?" and sets *ok to false.
std::string toVni(std::string_view utf8, bool *ok = nullptr);
// TCVN3 bytes to UTF-8; a byte VN3 leaves unassigned becomes U+FFFD.
std::string tcvn3ToUtf8(std::string_view bytes);
// VNI bytes to UTF-8 (a base letter and its mark bytes become one letter);
// a byte that starts no VNI letter becomes U+FFFD.
std::string vniToUtf8(std::string_view bytes);
// Appends the UTF-8 bytes of code point cp.
void appendUtf8(std::string &out, char32_t cp);

namespace vn { enum class Enc; }

// 8-bit text as Unicode (UTF-8), for readers without the 8-bit fonts: every
// letter of the encoding becomes its Unicode letter, and every other byte its
// Windows-1252 character, so nothing is lost. With capitals the letters
// become capitals, ASCII ones included: a text meant for a capital font
// (".VnTimeH") is stored in lower case and shown in capitals.
std::string toUnicode(std::string_view bytes, vn::Enc from, bool capitals = false);
// The character of a byte read as Windows-1252 (the five bytes Windows-1252
// leaves undefined: the control characters of the same number).
char32_t cp1252Char(unsigned char b);

namespace vn {

enum class Enc { tcvn3, vni };

// One lower-case Vietnamese letter: its code point, its VN3 byte and its VNI
// bytes (vni2 is 0 for the one-byte forms). Capitals are derived: for code
// points U+00E0..U+00FE the capital is 0x20 lower, otherwise 1 lower; a VNI
// capital is the capital base letter with each mark byte 0x20 lower.
struct Letter {
  char32_t cp;
  unsigned char tcvn3, vni1, vni2;
};

inline constexpr Letter kLetters[] = {
    // a, ă, â
    {0x00E0, 0xB5, 'a', 0xF8}, {0x00E1, 0xB8, 'a', 0xF9}, {0x1EA3, 0xB6, 'a', 0xFB},
    {0x00E3, 0xB7, 'a', 0xF5}, {0x1EA1, 0xB9, 'a', 0xEF},
    {0x0103, 0xA8, 'a', 0xEA}, {0x1EB1, 0xBB, 'a', 0xE8}, {0x1EAF, 0xBE, 'a', 0xE9},
    {0x1EB3, 0xBC, 'a', 0xFA}, {0x1EB5, 0xBD, 'a', 0xFC}, {0x1EB7, 0xC6, 'a', 0xEB},
    {0x00E2, 0xA9, 'a', 0xE2}, {0x1EA7, 0xC7, 'a', 0xE0}, {0x1EA5, 0xCA, 'a', 0xE1},
    {0x1EA9, 0xC8, 'a', 0xE5}, {0x1EAB, 0xC9, 'a', 0xE3}, {0x1EAD, 0xCB, 'a', 0xE4},
    // e, ê
    {0x00E8, 0xCC, 'e', 0xF8}, {0x00E9, 0xD0, 'e', 0xF9}, {0x1EBB, 0xCE, 'e', 0xFB},
    {0x1EBD, 0xCF, 'e', 0xF5}, {0x1EB9, 0xD1, 'e', 0xEF},
    {0x00EA, 0xAA, 'e', 0xE2}, {0x1EC1, 0xD2, 'e', 0xE0}, {0x1EBF, 0xD5, 'e', 0xE1},
    {0x1EC3, 0xD3, 'e', 0xE5}, {0x1EC5, 0xD4, 'e', 0xE3}, {0x1EC7, 0xD6, 'e', 0xE4},
    // i (one byte in VNI)
    {0x00EC, 0xD7, 0xEC, 0}, {0x00ED, 0xDD, 0xED, 0}, {0x1EC9, 0xD8, 0xE6, 0},
    {0x0129, 0xDC, 0xF3, 0}, {0x1ECB, 0xDE, 0xF2, 0},
    // o, ô, ơ
    {0x00F2, 0xDF, 'o', 0xF8}, {0x00F3, 0xE3, 'o', 0xF9}, {0x1ECF, 0xE1, 'o', 0xFB},
    {0x00F5, 0xE2, 'o', 0xF5}, {0x1ECD, 0xE4, 'o', 0xEF},
    {0x00F4, 0xAB, 'o', 0xE2}, {0x1ED3, 0xE5, 'o', 0xE0}, {0x1ED1, 0xE8, 'o', 0xE1},
    {0x1ED5, 0xE6, 'o', 0xE5}, {0x1ED7, 0xE7, 'o', 0xE3}, {0x1ED9, 0xE9, 'o', 0xE4},
    {0x01A1, 0xAC, 0xF4, 0}, {0x1EDD, 0xEA, 0xF4, 0xF8}, {0x1EDB, 0xED, 0xF4, 0xF9},
    {0x1EDF, 0xEB, 0xF4, 0xFB}, {0x1EE1, 0xEC, 0xF4, 0xF5}, {0x1EE3, 0xEE, 0xF4, 0xEF},
    // u, ư
    {0x00F9, 0xEF, 'u', 0xF8}, {0x00FA, 0xF3, 'u', 0xF9}, {0x1EE7, 0xF1, 'u', 0xFB},
    {0x0169, 0xF2, 'u', 0xF5}, {0x1EE5, 0xF4, 'u', 0xEF},
    {0x01B0, 0xAD, 0xF6, 0}, {0x1EEB, 0xF5, 0xF6, 0xF8}, {0x1EE9, 0xF8, 0xF6, 0xF9},
    {0x1EED, 0xF6, 0xF6, 0xFB}, {0x1EEF, 0xF7, 0xF6, 0xF5}, {0x1EF1, 0xF9, 0xF6, 0xEF},
    // y (ỵ is one byte in VNI)
    {0x1EF3, 0xFA, 'y', 0xF8}, {0x00FD, 0xFD, 'y', 0xF9}, {0x1EF7, 0xFB, 'y', 0xFB},
    {0x1EF9, 0xFC, 'y', 0xF5}, {0x1EF5, 0xFE, 0xEE, 0},
    // đ
    {0x0111, 0xAE, 0xF1, 0},
};

// The capitals VN3 does have, besides A-Z.
struct Capital {
  char32_t cp;
  unsigned char tcvn3;
};
inline constexpr Capital kTcvn3Capitals[] = {
    {0x0102, 0xA1}, {0x00C2, 0xA2}, {0x00CA, 0xA3}, {0x00D4, 0xA4},
    {0x01A0, 0xA5}, {0x01AF, 0xA6}, {0x0110, 0xA7},
};

// The capital of a lower-case letter's code point.
constexpr char32_t capitalOf(char32_t lower) {
  return (lower >= 0xE0 && lower <= 0xFE) ? lower - 0x20 : lower - 1;
}

// The index in kLetters of a Vietnamese letter (either case), or -1; upper
// tells which case. (Indices, not pointers: constant evaluation stays simple
// also in sanitizer builds.)
constexpr int findLetter(char32_t cp, bool &upper) {
  for (int k = 0; k < static_cast<int>(std::size(kLetters)); ++k) {
    if (kLetters[k].cp == cp) { upper = false; return k; }
    if (capitalOf(kLetters[k].cp) == cp) { upper = true; return k; }
  }
  return -1;
}

constexpr unsigned char upperByte(unsigned char b) {
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 0x20);
  if (b >= 0xE0) return static_cast<unsigned char>(b - 0x20);
  return b;
}

// Encodes one code point into out; returns the number of bytes (1 or 2), or 0
// when the encoding lacks the character.
constexpr int encodeChar(Enc e, char32_t cp, char *out) {
  if (cp < 0x80) { out[0] = static_cast<char>(cp); return 1; }
  bool upper = false;
  int k = findLetter(cp, upper);
  if (e == Enc::tcvn3) {
    if (!upper && k >= 0) { out[0] = static_cast<char>(kLetters[k].tcvn3); return 1; }
    for (const Capital &c : kTcvn3Capitals)
      if (c.cp == cp) { out[0] = static_cast<char>(c.tcvn3); return 1; }
    return 0;
  }
  if (k < 0) return 0;
  const Letter &l = kLetters[k];
  out[0] = static_cast<char>(upper ? upperByte(l.vni1) : l.vni1);
  if (l.vni2 == 0) return 1;
  out[1] = static_cast<char>(upper ? upperByte(l.vni2) : l.vni2);
  return 2;
}

inline constexpr char32_t kBadUtf8 = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at s[i] and advances i past it; kBadUtf8 for a
// malformed sequence (i then moves one byte).
constexpr char32_t nextUtf8(std::string_view s, std::size_t &i) {
  unsigned char b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) { ++i; return b0; }
  int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) { ++i; return kBadUtf8; }
  char32_t cp = extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) { ++i; return kBadUtf8; }
    cp = (cp << 6) | (b & 0x3F);
  }
  constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kBadUtf8; }
  i += extra + 1;
  return cp;
}

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t k = 0; k < N; ++k) text[k] = s[k];
  }
};

template <std::size_t N>
struct Encoded {
  char bytes[N]{};  // NUL-terminated: an encoded text is never longer than its UTF-8
  std::size_t size = 0;
};

// Not constexpr on purpose: reaching it while a literal is encoded at compile
// time is the compile error for a character the encoding lacks.
void character_missing_from_the_8bit_encoding();

template <Enc E, std::size_t N>
consteval Encoded<N> encodeLiteral(const Utf8Literal<N> &lit) {
  Encoded<N> r;
  std::string_view s(lit.text, N - 1);
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = nextUtf8(s, i);
    char b[2] = {0, 0};
    int k = cp == kBadUtf8 ? 0 : encodeChar(E, cp, b);
    if (k == 0) character_missing_from_the_8bit_encoding();
    for (int j = 0; j < k; ++j) r.bytes[r.size++] = b[j];
  }
  return r;
}

template <Enc E, Utf8Literal L>
inline constexpr auto kEncoded = encodeLiteral<E>(L);

template <Enc E, Utf8Literal L>
consteval std::string_view encodedView() {
  return std::string_view(kEncoded<E, L>.bytes, kEncoded<E, L>.size);
}

}  // namespace vn
}  // namespace land::base

#define TV3(s) (::land::base::vn::encodedView<::land::base::vn::Enc::tcvn3, ::land::base::vn::Utf8Literal(s)>())
#define TVNI(s) (::land::base::vn::encodedView<::land::base::vn::Enc::vni, ::land::base::vn::Utf8Literal(s)>())
