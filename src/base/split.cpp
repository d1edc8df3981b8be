#include "base/split.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/numtext.h"
#include "base/strings.h"

namespace land::base {
namespace {

// The shared field arrays. Each field keeps its bytes and its length; fields
// at and past `filled` are empty, so a split never has to clear the others.
template <int Count, int Size>
struct Fields {
  char text[Count][Size];
  unsigned char size[Count];
  int filled = 0;

  std::string_view get(int i) const {
    if (i < 0 || i >= filled) return {};
    return std::string_view(text[i], size[i]);
  }
  void clear() { filled = 0; }

  // Stores the field [p, p+n) (cut to Size) as field k. `readable` is how
  // many bytes from p may be read (to the end of the text).
  void store(int k, const char *p, std::size_t n, std::size_t readable) {
    if (n > static_cast<std::size_t>(Size)) n = Size;
    char *dst = text[k];
    if (n <= 16 && readable >= 16 && Size >= 16) std::memcpy(dst, p, 16);  // one fixed-size move
    else std::memcpy(dst, p, n);
    size[k] = static_cast<unsigned char>(n);
  }

  // Splits text on sep, counting fields past the array. Returns the number
  // of fields (separators + 1).
  int split(std::string_view line, char sep) {
    const char *base = line.data();
    const std::size_t len = line.size();
    std::size_t start = 0, i = 0;
    int count = 0;
    auto endField = [&](std::size_t pos) {
      if (count < Count) store(count, base + start, pos - start, len - start);
      ++count;
      start = pos + 1;
    };
#if defined(__SSE2__)
    const __m128i seps = _mm_set1_epi8(sep);
    for (; i + 16 <= len; i += 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + i));
      unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, seps)));
      while (mask) {
        endField(i + static_cast<std::size_t>(__builtin_ctz(mask)));
        mask &= mask - 1;
      }
    }
#endif
    for (; i < len; ++i)
      if (base[i] == sep) endField(i);
    endField(len);
    filled = count < Count ? count : Count;
    return count;
  }
};

Fields<kFieldCount, kFieldSize> g_fields;
Fields<kShortFieldCount, kShortFieldSize> g_short;

constexpr std::size_t kLineHead = 255;  // characters of a line that are trimmed and collapsed

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

char separatorChar(int kind) {
  switch (kind) {
    case SepSpace: return ' ';
    case SepComma: return ',';
    case SepSemicolon: return ';';
    default: return '\t';
  }
}

int splitLine(std::string_view line, int kind) {
  std::string_view head = line.substr(0, kLineHead);
  if (blank(head)) return 0;
  g_fields.clear();
  char sep = separatorChar(kind);
  if (sep == ' ') {
    char buf[kLineHead];
    std::size_t n = trimCollapseTo(head, buf);
    return g_fields.split(std::string_view(buf, n), sep);
  }
  return g_fields.split(line, sep);
}

std::string_view field(int i) {
  return g_fields.get(i);
}

double fieldNumber(int i) { return numberOr(field(i), 0.0); }

int fieldInt(int i) { return integerOf(field(i)); }
int fieldInt16(int i) { return int16Of(field(i)); }

int splitShortLine(std::string_view line, int kind) {
  g_short.clear();
  std::size_t comment = line.find("//");
  if (comment != std::string_view::npos) line = line.substr(0, comment == 0 ? 0 : comment - 1);
  while (!line.empty() && line.back() == '\t') line.remove_suffix(1);
  char buf[kLineHead];
  std::size_t n = trimCollapseTo(line.substr(0, kLineHead), buf);
  if (n == 0) return 0;
  return g_short.split(std::string_view(buf, n), separatorChar(kind));
}

std::string_view shortField(int i) {
  return g_short.get(i);
}

}  // namespace land::base
