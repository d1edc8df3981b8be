// Windows-1252 bytes to and from UTF-8.
#include "sheet/workbook.h"

#include <array>
#include <cstring>

#include "base/vntext.h"

namespace land::sheet {

namespace {

// The UTF-8 of each byte 0x80..0xFF read as its Windows-1252 character.
struct Utf8Of {
  // Not NUL-terminated; size says how many bytes count. Three are enough for every Windows-1252
  // character, such as the euro sign, E2 82 AC.
  char bytes[3];
  std::uint8_t size;
};
// Built on the first call and kept; entry 0 belongs to byte 0x80.
const Utf8Of *highBytes() {
  static const auto table = [] {
    std::array<Utf8Of, 128> t{};
    for (int b = 0x80; b <= 0xFF; ++b) {
      std::string u;
      base::appendUtf8(u, base::cp1252Char(static_cast<unsigned char>(b)));
      Utf8Of &e = t[static_cast<std::size_t>(b - 0x80)];
      u.copy(e.bytes, sizeof e.bytes);
      e.size = static_cast<std::uint8_t>(u.size());
    }
    return t;
  }();
  return table.data();
}

}  // namespace

// Grows out to the worst case once, writes through a pointer, then trims. bytes must not view out
// itself, since the resize may move its storage.
void appendCp1252ToUtf8(std::string &out, std::string_view bytes) {
  const Utf8Of *high = highBytes();
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * 3);  // the most a byte takes
  char *p = out.data() + start;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      *p++ = ch;
    } else {
      const Utf8Of &u = high[b - 0x80];
      // Copies all three bytes whatever the size, but advances only by size, so the next character
      // overwrites the surplus. Three bytes reserved per input byte keep this within the buffer.
      std::memcpy(p, u.bytes, sizeof u.bytes);
      p += u.size;
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  appendCp1252ToUtf8(out, bytes);
  return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    std::size_t len;
    if (b < 0x80) {
      cp = b, len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, len = 4;
    } else {
      // A byte that cannot start a sequence costs one '?' and is skipped alone.
      out += '?';
      ++i;
      continue;
    }
    if (i + len > utf8.size()) {
      // A sequence cut off by the end of the text becomes a single '?'.
      out += '?';
      break;
    }
    for (std::size_t k = 1; k < len; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    // These codes equal their Windows-1252 bytes. Others are searched among 0x80 to 0x9F: U+20AC
    // is found at 0x80, and a character with no match stays '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char found = '?';
    for (int b = 0x80; b < 0xA0; ++b)
      if (base::cp1252Char(static_cast<unsigned char>(b)) == cp) found = static_cast<char>(b);
    out += found;
  }
  return out;
}

}  // namespace land::sheet
