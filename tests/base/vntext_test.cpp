#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "base/vntext.h"

using namespace land::base;

namespace {

// Built-in texts are converted while compiling.
static_assert(TV3("Thông báo") == "Th\xABng b\xB8o");
static_assert(TV3("Góc sai định dạng") == "G\xE3" "c sai \xAE\xDEnh d\xB9ng");
static_assert(TV3("ĐƯƠNG") == "\xA7\xA6\xA5" "NG");
static_assert(TVNI("Việt Nam") == "Vie\xE4t Nam");
static_assert(TV3("plain ASCII 123") == "plain ASCII 123");
static_assert(TV3("").empty());

TEST(VnText, LiteralsAreNulTerminated) {
  constexpr std::string_view t = TV3("Tên thửa");
  EXPECT_EQ(t.data()[t.size()], '\0');
  constexpr std::string_view v = TVNI("Tên thửa");
  EXPECT_EQ(v.data()[v.size()], '\0');
  EXPECT_EQ(t, toTcvn3("Tên thửa"));
  EXPECT_EQ(v, toVni("Tên thửa"));
}

// Every single-byte letter of the system charmap from 0xA1 to 0xFE agrees
// with the VN3 table; the capitals with tone marks that the charmap places
// among them are not part of VN3 and are reported as lacking.
TEST(VnText, Tcvn3AgreesWithTheSystemCharmap) {
#ifdef _WIN32
  GTEST_SKIP() << "reads the charmap of the Linux system's locales package through gzip";
#else
  const char *path = "/usr/share/i18n/charmaps/TCVN5712-1.gz";
  std::string cmd = std::string("gzip -dc ") + path + " 2>/dev/null";
  FILE *p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  struct Entry {
    char32_t cp;
    bool capital;
  };
  std::map<int, Entry> charmap;  // single-byte entries: byte -> letter
  char line[256];
  while (std::fgets(line, sizeof line, p)) {
    unsigned cp = 0, byte = 0;
    int used = 0;
    if (std::sscanf(line, "<U%X> /x%2x%n", &cp, &byte, &used) != 2) continue;
    if (line[used] != ' ' && line[used] != '\t') continue;  // a sequence of several bytes
    charmap[static_cast<int>(byte)] = {cp, std::strstr(line, "CAPITAL LETTER") != nullptr};
  }
  pclose(p);
  ASSERT_GT(charmap.size(), 200u) << "charmap " << path << " missing or unreadable (package locales)";

  int letters = 0, capitalsLacking = 0;
  for (int b = 0xA1; b <= 0xFE; ++b) {
    auto it = charmap.find(b);
    ASSERT_NE(it, charmap.end()) << std::hex << b;
    char32_t cp = it->second.cp;
    if (cp >= 0x300 && cp <= 0x323) continue;  // combining tone marks: not letters
    std::string utf8;
    if (cp < 0x800) utf8 = {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    else utf8 = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
    bool ok = false;
    std::string bytes = toTcvn3(utf8, &ok);
    bool capitalWithTone = it->second.capital && b > 0xA7;
    if (capitalWithTone) {
      EXPECT_FALSE(ok) << std::hex << b;
      EXPECT_EQ(tcvn3ToUtf8(std::string(1, char(b))), "\xEF\xBF\xBD") << std::hex << b;
      ++capitalsLacking;
    } else {
      EXPECT_TRUE(ok) << std::hex << b;
      EXPECT_EQ(bytes, std::string(1, char(b))) << std::hex << b;
      EXPECT_EQ(tcvn3ToUtf8(bytes), utf8) << std::hex << b;
      ++letters;
    }
  }
  EXPECT_EQ(letters, 74);  // 67 lower-case letters with marks, Ă Â Ê Ô Ơ Ư Đ
  EXPECT_EQ(capitalsLacking, 15);
#endif
}

TEST(VnText, VniKnownWords) {
  const struct {
    const char *utf8, *vni;
  } cases[] = {
      {"đ", "ñ"},
      {"Đ", "Ñ"},
      {"Việt Nam", "Vieät Nam"},
      {"VIỆT NAM", "VIEÄT NAM"},
      {"Tiếng Việt", "Tieáng Vieät"},
      {"Đường", "Ñöôøng"},
      {"Tỉnh", "Tænh"},
      {"Thị xã", "Thò xaõ"},
      {"Hồ Chí Minh", "Hoà Chí Minh"},
      {"Bác sĩ", "Baùc só"},
      {"Mỹ", "Myõ"},
      {"Thửa đất", "Thöûa ñaát"},
      {"Quận Huyện Xã", "Quaän Huyeän Xaõ"},
      {"Ấp Bắc", "AÁp Baéc"},
      {"Nguyễn Văn Lộc", "Nguyeãn Vaên Loäc"},
      {"Trường Sơn", "Tröôøng Sôn"},
      {"kỳ lạ quý", "kyø laï quyù"},
  };
  for (const auto &c : cases) {
    // the expectations above are written as the Windows-1252 view of the VNI bytes
    std::string want;
    for (std::size_t i = 0; c.vni[i];) {
      unsigned char b = static_cast<unsigned char>(c.vni[i]);
      if (b < 0x80) { want += char(b); ++i; continue; }
      want += char(((b & 0x1F) << 6) | (static_cast<unsigned char>(c.vni[i + 1]) & 0x3F));
      i += 2;
    }
    bool ok = false;
    EXPECT_EQ(toVni(c.utf8, &ok), want) << c.utf8;
    EXPECT_TRUE(ok) << c.utf8;
    EXPECT_EQ(vniToUtf8(want), c.utf8) << c.utf8;
  }
}

TEST(VnText, EveryLetterRoundTrips) {
  for (const auto &l : vn::kLetters) {
    for (char32_t cp : {l.cp, vn::capitalOf(l.cp)}) {
      std::string utf8;
      if (cp < 0x800) {
        utf8 += char(0xC0 | (cp >> 6));
      } else {
        utf8 += char(0xE0 | (cp >> 12));
        utf8 += char(0x80 | ((cp >> 6) & 0x3F));
      }
      utf8 += char(0x80 | (cp & 0x3F));
      SCOPED_TRACE(utf8);
      bool ok = false;
      std::string vni = toVni(utf8, &ok);
      EXPECT_TRUE(ok);
      EXPECT_EQ(vniToUtf8(vni), utf8);
      if (cp == l.cp) {
        std::string t = toTcvn3(utf8, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(tcvn3ToUtf8(t), utf8);
      }
    }
  }
  // the seven capitals VN3 has
  bool ok = false;
  EXPECT_EQ(toTcvn3("ĂÂÊÔƠƯĐ", &ok), "\xA1\xA2\xA3\xA4\xA5\xA6\xA7");
  EXPECT_TRUE(ok);
}

TEST(VnText, LackingCharacters) {
  const struct {
    const char *utf8;
    const char *tcvn3;  // what the runtime converters give
    bool tcvn3Ok;
    const char *vni;
    bool vniOk;
  } cases[] = {
      {"Ấp", "\xCAp", false, "A\xC1p", true},  // capital with a tone: its lower-case letter in VN3
      {"Đảo", "\xA7\xB6o", true, "\xD1" "a\xFBo", true},
      {"20°C", "20?C", false, "20?C", false},
      {"m²", "m?", false, "m?", false},
      {"a\xC3", "a?", false, "a?", false},  // malformed UTF-8
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.utf8);
    bool ok = !c.tcvn3Ok;
    EXPECT_EQ(toTcvn3(c.utf8, &ok), c.tcvn3);
    EXPECT_EQ(ok, c.tcvn3Ok);
    ok = !c.vniOk;
    EXPECT_EQ(toVni(c.utf8, &ok), c.vni);
    EXPECT_EQ(ok, c.vniOk);
  }
  EXPECT_EQ(tcvn3ToUtf8("\x80 \xB0"), "\xEF\xBF\xBD \xEF\xBF\xBD");
  EXPECT_EQ(vniToUtf8("\xE2"), "\xEF\xBF\xBD");
}

// The Unicode output: letters of the encoding become Unicode letters, every
// other byte its Windows-1252 character (nothing becomes U+FFFD), and a
// text for a capital font becomes capitals.
TEST(VnText, ToUnicode) {
  const struct {
    std::string bytes;
    vn::Enc from;
    bool capitals;
    const char *utf8;
  } cases[] = {
      {toTcvn3("Hợp tác xã Đông Sơn"), vn::Enc::tcvn3, false, "Hợp tác xã Đông Sơn"},
      // stored in lower case for ".VnTimeH": real capitals, ASCII ones too
      {toTcvn3("BảNG THốNG KÊ DIệN TíCH, LOạI ĐấT,"), vn::Enc::tcvn3, true, "BẢNG THỐNG KÊ DIỆN TÍCH, LOẠI ĐẤT,"},
      {toTcvn3("Độc lập - tự do 12 ư ơ ă đ"), vn::Enc::tcvn3, true, "ĐỘC LẬP - TỰ DO 12 Ư Ơ Ă Đ"},
      // bytes VN3 leaves unassigned: their Windows-1252 characters
      {"m\xB2 \x80 \x81 \xA0 \xB0 \xFF", vn::Enc::tcvn3, false, "m\xC2\xB2 \xE2\x82\xAC \xC2\x81 \xC2\xA0 \xC2\xB0 \xC3\xBF"},
      {"\x80", vn::Enc::tcvn3, true, "\xE2\x82\xAC"},
      {toVni("Nguyễn Văn Lộc, Đường"), vn::Enc::vni, false, "Nguyễn Văn Lộc, Đường"},
      {toVni("Thửa đất"), vn::Enc::vni, true, "THỬA ĐẤT"},
      // a mark byte after no vowel, a byte that starts no VNI letter
      {"k\xF8 \x80", vn::Enc::vni, false, "k\xC3\xB8 \xE2\x82\xAC"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(toUnicode(c.bytes, c.from, c.capitals), c.utf8);
  }
  // Every byte keeps a character of its own: no replacement character, and
  // as many characters out as bytes in.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (bool caps : {false, true}) {
    std::string u = toUnicode(all, vn::Enc::tcvn3, caps);
    EXPECT_EQ(u.find("\xEF\xBF\xBD"), std::string::npos);
    std::size_t chars = 0;
    for (char ch : u) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    EXPECT_EQ(chars, all.size());
  }
  EXPECT_EQ(cp1252Char(0x80), U'\u20AC');
  EXPECT_EQ(cp1252Char(0x9F), U'\u0178');
  EXPECT_EQ(cp1252Char(0xE9), U'\u00E9');
}

}  // namespace
