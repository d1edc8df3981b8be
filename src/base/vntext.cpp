#include "base/vntext.h"

#include <array>
#include <vector>

namespace land::base {

// The limits are what 7, 11 and 16 payload bits can hold: U+0103 takes two bytes, 0xC4 0x83. The
// range is not checked, so cp must be a valid code point.
void appendUtf8(std::string &out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

using vn::Enc;

constexpr char32_t kReplacement = 0xFFFD;

// One VNI letter as bytes, for decoding.
struct VniSeq {
  unsigned char b1, b2;
  char32_t cp;
};

// Lists both cases of each letter. The bytes come from vn::encodeChar itself, so decoding follows
// the same table and capital rules as encoding.
const std::vector<VniSeq> &vniSequences() {
  static const std::vector<VniSeq> seqs = [] {
    std::vector<VniSeq> v;
    for (const vn::Letter &l : vn::kLetters) {
      for (char32_t cp : {l.cp, vn::capitalOf(l.cp)}) {
        char b[2] = {0, 0};
        vn::encodeChar(Enc::vni, cp, b);
        v.push_back({static_cast<unsigned char>(b[0]), static_cast<unsigned char>(b[1]), cp});
      }
    }
    return v;
  }();
  return seqs;
}

std::string encode(Enc e, std::string_view utf8, bool *ok) {
  std::string out;
  out.reserve(utf8.size());
  bool good = true;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Malformed input moves i by one byte, so the loop always advances; a cut sequence such as
    // 0xE1 0xBA at the end of the text gives two "?".
    char32_t cp = vn::nextUtf8(utf8, i);
    char b[2] = {0, 0};
    int k = cp == vn::kBadUtf8 ? 0 : vn::encodeChar(e, cp, b);
    if (k == 0) {
      good = false;
      bool upper = false;
      // For Á (U+00C1) this finds the entry of á, whose VN3 byte 0xB8 is then written, while good
      // stays false.
      int l = cp == vn::kBadUtf8 ? -1 : vn::findLetter(cp, upper);
      // A VN3 capital with a tone mark: its lower-case letter, as a capital font shows it.
      b[0] = (e == Enc::tcvn3 && l >= 0) ? static_cast<char>(vn::kLetters[l].tcvn3) : '?';
      k = 1;
    }
    out.append(b, static_cast<std::size_t>(k));
  }
  // ok is written on success too, so the caller need not set it beforehand.
  if (ok) *ok = good;
  return out;
}

}  // namespace

std::string toTcvn3(std::string_view utf8, bool *ok) { return encode(Enc::tcvn3, utf8, ok); }

std::string toVni(std::string_view utf8, bool *ok) { return encode(Enc::vni, utf8, ok); }

namespace {

// The characters of a text's bytes: each TCVN3 letter, or VNI letter (a base
// letter with its mark bytes), is handed on as its code point; every other
// byte as other(byte).
template <class Other, class Put>
void decode(Enc from, std::string_view bytes, Other other, Put put) {
  if (from == Enc::tcvn3) {
    static const std::array<char32_t, 256> table = [] {
      std::array<char32_t, 256> t{};
      // Entries left at 0 mark unassigned bytes; this works because no letter has code point 0.
      for (const vn::Letter &l : vn::kLetters) t[l.tcvn3] = l.cp;
      for (const vn::Capital &c : vn::kTcvn3Capitals) t[c.tcvn3] = c.cp;
      return t;
    }();
    for (char c : bytes) {
      auto b = static_cast<unsigned char>(c);
      put(b < 0x80 ? b : table[b] ? table[b] : other(b));
    }
    return;
  }
  const std::vector<VniSeq> &seqs = vniSequences();
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b1 = static_cast<unsigned char>(bytes[i]);
    // After the last byte b2 is 0, which the two-byte search below cannot match.
    unsigned char b2 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    char32_t cp = 0;
    std::size_t used = 1;
    // Two-byte letters must be tried first: 0xF4 alone is ơ, but 0xF4 0xF8 is ờ, and the shorter
    // match would split it.
    for (const VniSeq &s : seqs)
      if (s.b2 != 0 && s.b1 == b1 && s.b2 == b2) { cp = s.cp; used = 2; break; }
    if (!cp) {
      for (const VniSeq &s : seqs)
        if (s.b2 == 0 && s.b1 == b1) { cp = s.cp; break; }
    }
    // A plain base letter such as "a" without a mark is not in the list and passes through here as
    // ASCII.
    if (!cp) cp = b1 < 0x80 ? b1 : other(b1);
    put(cp);
    i += used;
  }
}

// Code points of the bytes 0x80 to 0x9F in Windows-1252; the undefined ones
// map to themselves.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The capital of a Vietnamese or ASCII lower-case letter; anything else as it is.
char32_t capital(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 0x20;
  if (cp < 0x80) return cp;
  bool upper = false;
  int k = vn::findLetter(cp, upper);
  // capitalOf subtracts blindly, so it is applied only to a letter found in lower case; capitals
  // and signs such as a dash stay unchanged.
  return k >= 0 && !upper ? vn::capitalOf(cp) : cp;
}

std::string toUtf8(Enc from, std::string_view bytes, char32_t (*other)(unsigned char), bool capitals) {
  std::string out;
  // A first estimate, not a limit: letters such as ạ (U+1EA1) need three bytes, and the string
  // then grows.
  out.reserve(bytes.size() * 2);
  decode(from, bytes, other, [&](char32_t cp) { appendUtf8(out, capitals ? capital(cp) : cp); });
  return out;
}

char32_t replacement(unsigned char) { return kReplacement; }

}  // namespace

// Outside 0x80 to 0x9F the Windows-1252 byte equals its code point, so the table covers just those
// 32.
char32_t cp1252Char(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

std::string tcvn3ToUtf8(std::string_view bytes) { return toUtf8(Enc::tcvn3, bytes, replacement, false); }

std::string vniToUtf8(std::string_view bytes) { return toUtf8(Enc::vni, bytes, replacement, false); }

std::string toUnicode(std::string_view bytes, Enc from, bool capitals) {
  return toUtf8(from, bytes, cp1252Char, capitals);
}

}  // namespace land::base
