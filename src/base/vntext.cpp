#include "base/vntext.h"

#include <array>
#include <vector>

namespace land::base {
namespace {

using vn::Enc;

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

constexpr char32_t kReplacement = 0xFFFD;

// One VNI letter as bytes, for decoding.
struct VniSeq {
  unsigned char b1, b2;
  char32_t cp;
};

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
    char32_t cp = vn::nextUtf8(utf8, i);
    char b[2] = {0, 0};
    int k = cp == vn::kBadUtf8 ? 0 : vn::encodeChar(e, cp, b);
    if (k == 0) {
      good = false;
      bool upper = false;
      int l = cp == vn::kBadUtf8 ? -1 : vn::findLetter(cp, upper);
      // A VN3 capital with a tone mark: its lower-case letter, as a capital font shows it.
      b[0] = (e == Enc::tcvn3 && l >= 0) ? static_cast<char>(vn::kLetters[l].tcvn3) : '?';
      k = 1;
    }
    out.append(b, static_cast<std::size_t>(k));
  }
  if (ok) *ok = good;
  return out;
}

}  // namespace

std::string toTcvn3(std::string_view utf8, bool *ok) { return encode(Enc::tcvn3, utf8, ok); }

std::string toVni(std::string_view utf8, bool *ok) { return encode(Enc::vni, utf8, ok); }

std::string tcvn3ToUtf8(std::string_view bytes) {
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = b < 0x80 ? static_cast<char32_t>(b) : kReplacement;
    for (const vn::Letter &l : vn::kLetters) t[l.tcvn3] = l.cp;
    for (const vn::Capital &c : vn::kTcvn3Capitals) t[c.tcvn3] = c.cp;
    return t;
  }();
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) appendUtf8(out, table[static_cast<unsigned char>(c)]);
  return out;
}

std::string vniToUtf8(std::string_view bytes) {
  const std::vector<VniSeq> &seqs = vniSequences();
  std::string out;
  out.reserve(bytes.size() * 2);
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b1 = static_cast<unsigned char>(bytes[i]);
    unsigned char b2 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    char32_t cp = 0;
    std::size_t used = 1;
    for (const VniSeq &s : seqs)
      if (s.b2 != 0 && s.b1 == b1 && s.b2 == b2) { cp = s.cp; used = 2; break; }
    if (!cp) {
      for (const VniSeq &s : seqs)
        if (s.b2 == 0 && s.b1 == b1) { cp = s.cp; break; }
    }
    if (!cp) cp = b1 < 0x80 ? b1 : kReplacement;
    appendUtf8(out, cp);
    i += used;
  }
  return out;
}

}  // namespace land::base
