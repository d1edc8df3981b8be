#include "base/split.h"

#include <cstring>

#include "base/numtext.h"
#include "base/strings.h"

namespace land::base {
namespace {

// The shared field arrays. Each field keeps its bytes and its length; a split
// only writes the fields it fills and resets the lengths of the others.
struct FieldArray {
  char text[kFieldCount][kFieldSize];
  unsigned char size[kFieldCount];
};
struct ShortFieldArray {
  char text[kShortFieldCount][kShortFieldSize];
  unsigned char size[kShortFieldCount];
};

FieldArray g_fields;
ShortFieldArray g_short;

constexpr std::size_t kLineHead = 255;  // characters of a line that are trimmed and collapsed

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Splits text on sep into the array (count fields, size bytes each), counting
// fields past the array. Returns the number of fields.
template <int Count, int Size>
int splitInto(std::string_view text, char sep, char (&out)[Count][Size], unsigned char (&lens)[Count]) {
  int count = 0;
  const char *p = text.data();
  const char *end = p + text.size();
  for (;;) {
    const char *q = static_cast<const char *>(std::memchr(p, sep, static_cast<std::size_t>(end - p)));
    const char *fieldEnd = q ? q : end;
    if (count < Count) {
      std::size_t n = static_cast<std::size_t>(fieldEnd - p);
      if (n > static_cast<std::size_t>(Size)) n = Size;
      std::memcpy(out[count], p, n);
      lens[count] = static_cast<unsigned char>(n);
    }
    ++count;
    if (!q) return count;
    p = q + 1;
  }
}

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
  std::memset(g_fields.size, 0, sizeof g_fields.size);
  char sep = separatorChar(kind);
  if (sep == ' ') {
    char buf[kLineHead];
    std::size_t n = trimCollapseTo(head, buf);
    return splitInto(std::string_view(buf, n), sep, g_fields.text, g_fields.size);
  }
  return splitInto(line, sep, g_fields.text, g_fields.size);
}

std::string_view field(int i) {
  if (i < 0 || i >= kFieldCount) return {};
  return std::string_view(g_fields.text[i], g_fields.size[i]);
}

double fieldNumber(int i) { return numberOr(field(i), 0.0); }

int fieldInt(int i) { return integerOf(field(i)); }

int splitShortLine(std::string_view line, int kind) {
  std::memset(g_short.size, 0, sizeof g_short.size);
  std::size_t comment = line.find("//");
  if (comment != std::string_view::npos) line = line.substr(0, comment == 0 ? 0 : comment - 1);
  while (!line.empty() && line.back() == '\t') line.remove_suffix(1);
  char buf[kLineHead];
  std::size_t n = trimCollapseTo(line.substr(0, kLineHead), buf);
  if (n == 0) return 0;
  return splitInto(std::string_view(buf, n), separatorChar(kind), g_short.text, g_short.size);
}

std::string_view shortField(int i) {
  if (i < 0 || i >= kShortFieldCount) return {};
  return std::string_view(g_short.text[i], g_short.size[i]);
}

}  // namespace land::base
