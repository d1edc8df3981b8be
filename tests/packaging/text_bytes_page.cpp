// Writes docs/text-bytes.md from the libraries' own tables: the TCVN3 and
// VNI bytes of every Vietnamese letter (base/vntext.h), the TCVN3 bytes by
// byte value, as a C table a host can copy (examples/host/host.c holds it),
// and the bytes of the land type template's codes (reports/gather.h).
//   text_bytes_page <output file>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/vntext.h"
#include "reports/gather.h"

namespace {

namespace vn = land::base::vn;

std::string utf8(char32_t cp) {
  std::string out;
  land::base::appendUtf8(out, cp);
  return out;
}

std::string hex(std::string_view bytes) {
  std::string out;
  char b[4];
  for (char c : bytes) {
    std::snprintf(b, sizeof b, "%s%02X", out.empty() ? "" : " ", static_cast<unsigned char>(c));
    out += b;
  }
  return out;
}

std::string encoded(vn::Enc e, char32_t cp) {
  char b[2] = {0, 0};
  int n = vn::encodeChar(e, cp, b);
  return std::string(b, static_cast<size_t>(n));
}

// The rows of kLetters: each base letter and how many letters it has there
// (the plain a, e, i, o, u, y are ASCII and not in the table).
struct Row {
  const char *base;
  int count;
  bool plain;  // the row starts with the letter without a tone
};
constexpr Row kRows[] = {{"a", 5, false}, {"ă", 6, true}, {"â", 6, true}, {"e", 5, false}, {"ê", 6, true},
                         {"i", 5, false}, {"o", 5, false}, {"ô", 6, true}, {"ơ", 6, true}, {"u", 5, false},
                         {"ư", 6, true},  {"y", 5, false}, {"đ", 1, true}};

// One table of an encoding: a row per base letter, a column per tone; each
// cell the letter and its bytes, with a row of capitals after each row when
// capitals is set.
void letterTable(std::ostream &o, vn::Enc e, bool capitals) {
  o << "| letter | no tone | grave (à) | acute (á) | hook (ả) | tilde (ã) | dot (ạ) |\n";
  o << "|---|---|---|---|---|---|---|\n";
  size_t k = 0;
  for (const Row &r : kRows) {
    for (bool upper : {false, true}) {
      if (upper && !capitals) continue;
      o << "| " << (upper ? "capital " : "") << r.base << " |";
      if (!r.plain) {
        // The ASCII letter itself.
        char32_t c = static_cast<unsigned char>(r.base[0]);
        if (upper) c -= 0x20;
        o << " " << utf8(c) << " `" << hex(std::string(1, static_cast<char>(c))) << "` |";
      }
      for (int i = 0; i < r.count; ++i) {
        char32_t cp = vn::kLetters[k + static_cast<size_t>(i)].cp;
        if (upper) cp = vn::capitalOf(cp);
        std::string b = encoded(e, cp);
        o << " " << utf8(cp) << " " << (b.empty() ? "—" : "`" + hex(b) + "`") << " |";
      }
      o << "\n";
    }
    k += static_cast<size_t>(r.count);
  }
  if (k != std::size(vn::kLetters)) throw std::runtime_error("the rows do not cover the letter table");
}

// The code points of the TCVN3 bytes 0x80..0xFF, 0 where the byte is no letter.
std::array<char32_t, 128> tcvn3High() {
  std::array<char32_t, 128> t{};
  for (const vn::Letter &l : vn::kLetters) t[l.tcvn3 - 0x80] = l.cp;
  for (const vn::Capital &c : vn::kTcvn3Capitals) t[c.tcvn3 - 0x80] = c.cp;
  return t;
}

// The C table of tcvn3High(), eight entries a line.
std::string tcvn3CTable() {
  std::ostringstream o;
  const auto high = tcvn3High();
  o << "/* TCVN3 bytes 0x80..0xFF: their code points (0: no letter). */\n"
       "static const unsigned short kTcvn3High[128] = {\n";
  for (size_t i = 0; i < high.size(); i += 8) {
    o << "   ";
    for (size_t j = i; j < i + 8; ++j) {
      char buf[16];
      std::snprintf(buf, sizeof buf, " 0x%04X,", static_cast<unsigned>(high[j]));
      o << buf;
    }
    o << "\n";
  }
  o << "};\n";
  return o.str();
}

void page(std::ostream &o) {
  o << "# Text bytes\n\n"
       "<!-- Made from the libraries' own tables by tests/packaging/text_bytes_page\n"
       "     (build/release/tests/packaging/text_bytes_page docs/text-bytes.md);\n"
       "     the test packaging.text_bytes fails when it differs. Do not edit. -->\n\n"
       "The libraries store, take and return texts as 8-bit bytes, never\n"
       "converted: TCVN3 (TCVN 5712:1993 VN3, the \".Vn\" fonts such as \".VnTime\")\n"
       "everywhere, VNI Windows (the \"VNI-\" fonts) where a family or a dialog\n"
       "says so (`docs/dialogs.md` marks each VNI text). A host that holds\n"
       "Unicode converts at the boundary; bytes below 0x80 are ASCII in both.\n\n"
       "## TCVN3\n\n"
       "One byte a letter. TCVN3 has no capitals with a tone mark: its capitals\n"
       "are A–Z and";
  for (const vn::Capital &c : vn::kTcvn3Capitals) o << " " << utf8(c.cp) << " `" << hex(encoded(vn::Enc::tcvn3, c.cp)) << "`";
  o << ",\nso a text shown in a capital font (\".VnTimeH\") is stored in lower case.\n\n";
  letterTable(o, vn::Enc::tcvn3, false);
  o << "\n### By byte\n\n"
       "The letter of each byte from 0xA0 up; a blank byte, and every byte from\n"
       "0x80 to 0xA0, is no letter.\n\n"
       "| | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | A | B | C | D | E | F |\n"
       "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  const auto high = tcvn3High();
  for (int row = 0xA; row <= 0xF; ++row) {
    o << "| " << std::hex << std::uppercase << row << "x |" << std::dec;
    for (int col = 0; col < 16; ++col) {
      char32_t cp = high[static_cast<size_t>(row * 16 + col - 0x80)];
      o << " " << (cp ? utf8(cp) : "") << " |";
    }
    o << "\n";
  }
  o << "\nThe same as a C table, as `examples/host/host.c` holds it (the code\n"
       "point of each byte from 0x80, 0 for no letter); a UTF-8 text becomes\n"
       "TCVN3 by looking each code point up in it (`tcvn3FromUtf8` there):\n\n"
       "```c\n"
    << tcvn3CTable() << "```\n\n";
  o << "## VNI\n\n"
       "A base letter (ASCII or one of a few bytes of its own), then one mark\n"
       "byte; a few letters are one byte. A capital is the capital base letter\n"
       "with each mark byte 0x20 lower.\n\n";
  letterTable(o, vn::Enc::vni, true);
  o << "\n## The land type template's codes\n\n"
       "The 45 codes of annexes 14, 15 and 15b (`docs/records.md`), compared with\n"
       "`lrd` byte for byte, so a host pushes them as these TCVN3 bytes:\n\n"
       "| index | code | TCVN3 bytes | C literal |\n|---|---|---|---|\n";
  for (int i = 0; i < land::reports::kTemplateSize; ++i) {
    std::string_view code = land::reports::kLrdmau[static_cast<size_t>(i)];
    std::string lit;
    bool escaped = false;
    for (char c : code) {
      auto b = static_cast<unsigned char>(c);
      char buf[8];
      if (b >= 0x80) {
        std::snprintf(buf, sizeof buf, "\\x%02X", b);
        lit += buf;
        escaped = true;
      } else {
        // A hex digit right after an escape would continue it.
        if (escaped && std::isxdigit(b)) lit += "\" \"";
        lit += c;
        escaped = false;
      }
    }
    o << "| " << i << " | " << land::base::tcvn3ToUtf8(code) << " | `" << hex(code) << "` | `\"" << lit
      << "\"` |\n";
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: text_bytes_page <output file>\n");
    return 2;
  }
  try {
    std::ostringstream o;
    page(o);
    std::ofstream(argv[1], std::ios::binary) << o.str();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "text_bytes_page: %s\n", e.what());
    return 1;
  }
  return 0;
}
