// Text comparison of the platform's sorted lists, string lists, and the small
// parsers of property values.
#include <algorithm>
#include <array>
#include <charconv>

#include "ui/ui.h"

namespace land::ui {
namespace {

// Sort weight of one Windows-1252 byte: primary class and value, an accent
// variant (secondary) and, for the two-letter expansions, a second letter.
struct Weight {
  unsigned short primary = 0;  // 0: ignored by the word sort (hyphens, apostrophes)
  // Stays 0 for plain characters, so they sort before their accented or raised variants when the
  // primaries tie.
  unsigned char secondary = 0;
  unsigned short expansion = 0;  // second primary of æ, œ, ß
};

// The gaps keep the classes apart: kSymbols must stay at 200 entries or fewer so that symbols end
// below 300, digits take 300 to 309 and letters start at 400.
constexpr unsigned short kSymbol = 100, kDigit = 300, kLetter = 400;

// Punctuation and symbols in the order of the platform's word sort.
constexpr std::string_view kSymbols =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19"
    "\x1A\x1B\x1C\x1D\x1E\x1F\x7F\x81\x8D\x8F\x90\x9D"
    " \xA0!\"#$%&()*,./:;?@[\\]^_`{|}~"
    "\xA1\xBF\xA6\xA8\xAF\xB4\xB8\x88\x98\x91\x92\x82\x93\x94\x84\x8B\x9B\x85\x86\x87\x95\x89"
    "+\xB1<=>\xAB\xBB\xD7\xF7"
    "\xA2\xA3\xA4\xA5\x80\xA7\xA9\xAC\xAE\xB0\xB5\xB6\xB7\x99";

unsigned short letter(char c) { return static_cast<unsigned short>(kLetter + (c - 'a')); }

// Later assignments override earlier ones, and a byte that gets no entry keeps primary 0 and is
// skipped by both key passes. Byte 0 is such a case, as kSymbols starts at 1.
std::array<Weight, 256> buildWeights() {
  std::array<Weight, 256> w{};
  for (size_t i = 0; i < kSymbols.size(); ++i)
    w[static_cast<unsigned char>(kSymbols[i])] = {static_cast<unsigned short>(kSymbol + i), 0, 0};
  for (int d = 0; d < 10; ++d) w['0' + d] = {static_cast<unsigned short>(kDigit + d), 0, 0};
  for (int c = 0; c < 26; ++c) {
    w['a' + c] = {static_cast<unsigned short>(kLetter + c), 0, 0};
    w['A' + c] = {static_cast<unsigned short>(kLetter + c), 0, 0};
  }
  // Ignored: hyphen, apostrophe, soft hyphen, dashes.
  for (unsigned char b : {0x2D, 0x27, 0xAD, 0x96, 0x97}) w[b] = {};
  // Digit-like.
  w[0xB9] = {kDigit + 1, 1, 0};
  w[0xB2] = {kDigit + 2, 1, 0};
  w[0xB3] = {kDigit + 3, 1, 0};
  // Fractions take the primary of their first digit, and the secondary orders them after it: 1,
  // superscript 1, one quarter and one half share primary 301 with secondaries 0, 1, 2 and 3, so
  // all of them come before 2.
  w[0xBC] = {kDigit + 1, 2, 0};
  w[0xBD] = {kDigit + 1, 3, 0};
  w[0xBE] = {kDigit + 3, 2, 0};
  // Accented letters sort with their base letter; the byte tells the accent.
  auto acc = [&](std::initializer_list<unsigned char> bytes, char base) {
    for (unsigned char b : bytes) w[b] = {letter(base), b, 0};
  };
  acc({0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xAA}, 'a');
  acc({0xC7, 0xE7}, 'c');
  acc({0xD0, 0xF0}, 'd');
  acc({0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, 'e');
  acc({0x83}, 'f');
  acc({0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, 'i');
  acc({0xD1, 0xF1}, 'n');
  acc({0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8, 0xBA}, 'o');
  acc({0x8A, 0x9A}, 's');
  acc({0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}, 'u');
  acc({0xDD, 0xFD, 0xFF, 0x9F}, 'y');
  acc({0x8E, 0x9E}, 'z');
  // Both cases share one entry. The primaries are 400 and 404, the same as for "ae", so the two
  // texts tie in the first pass. The secondary keys are then {231} against {1, 1}, which puts "ae"
  // first.
  w[0xC6] = w[0xE6] = {letter('a'), 0xE6, letter('e')};
  w[0x8C] = w[0x9C] = {letter('o'), 0x9C, letter('e')};
  w[0xDF] = {letter('s'), 0xDF, letter('s')};
  w[0xDE] = w[0xFE] = {kLetter + 26, 0, 0};  // thorn after z
  return w;
}

const std::array<Weight, 256> &weights() {
  // Built on the first call and constant afterwards; initialization of a function-local static is
  // thread-safe.
  static const std::array<Weight, 256> w = buildWeights();
  return w;
}

// Case folding of Windows-1252.
unsigned char fold(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
  if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<unsigned char>(b + 16);
  if (b == 0x9F) return 0xFF;
  return b;
}

// The word-sort keys of a text: primary (letters, digits, symbols) or
// secondary (accent variants), ignored characters skipped.
void sortKeys(std::string_view s, bool secondary, std::vector<unsigned> &out) {
  const auto &w = weights();
  out.clear();
  for (unsigned char c : s) {
    const Weight &x = w[c];
    if (!x.primary) continue;
    if (secondary) {
      // One entry per weighted character, even for one that expands to two primaries. The added 1
      // makes a plain character 1 rather than 0.
      out.push_back(1u + x.secondary);
    } else {
      out.push_back(x.primary);
      if (x.expansion) out.push_back(x.expansion);
    }
  }
}

int compareKeys(std::string_view a, std::string_view b, bool secondary) {
  // Kept between calls (the libraries run on one thread). Not thread_local:
  // a thread-local object with a destructor keeps the library mapped after
  // dlclose until its thread ends.
  static std::vector<unsigned> ka, kb;
  sortKeys(a, secondary, ka);
  sortKeys(b, secondary, kb);
  if (ka == kb) return 0;
  return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end()) ? -1 : 1;
}

}  // namespace

// Three passes, each deciding only when the earlier ones tie. Zero is returned only if the folded
// bytes and the lengths agree, so texts that differ just by a hyphen still get a fixed order.
int compareText(std::string_view a, std::string_view b) {
  const auto &w = weights();
  // Primary: letters, digits and symbols; accents and case left aside.
  if (int r = compareKeys(a, b, false)) return r;
  // Secondary: accents, in the order of the bytes.
  if (int r = compareKeys(a, b, true)) return r;
  // Last: the folded bytes, ignored characters included.
  size_t n = std::min(a.size(), b.size());
  // For "co-op" against "coop" both key passes tie. At index 2 the hyphen ranks 2000 + 45 and the
  // "o" 1000 + 111, so "coop" comes first.
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = fold(static_cast<unsigned char>(a[i])), y = fold(static_cast<unsigned char>(b[i]));
    if (x != y) {
      // An ignored character (a hyphen) makes its text sort after the one without.
      unsigned px = w[x].primary ? 1000u + x : 2000u + x, py = w[y].primary ? 1000u + y : 2000u + y;
      return px < py ? -1 : 1;
    }
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Stricter than the sort keys: hyphens count and nothing expands, so "coop" and "co-op" differ.
// Folding maps one byte to one byte, which is why unequal lengths can be refused at once.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// ---------------------------------------------------------------- StringList

StringList::StringList(std::initializer_list<std::string_view> items) {
  for (auto s : items) items_.emplace_back(s);
}

void StringList::changed() {
  if (onChanged) onChanged();
}

int StringList::add(std::string_view s) {
  size_t at = items_.size();
  if (sorted_) {
    // The search relies on items_ already being in compareText order. upper_bound places a new
    // item after those that compare equal, so equal items keep their order of arrival.
    auto it = std::upper_bound(items_.begin(), items_.end(), s,
                               [](std::string_view x, const std::string &y) { return compareText(x, y) < 0; });
    at = static_cast<size_t>(it - items_.begin());
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::string(s));
  changed();
  return static_cast<int>(at);
}

void StringList::insert(int index, std::string_view s) {
  // An index out of range is moved to the nearest end: with three items, -1 inserts at the front
  // and 9 appends.
  index = std::clamp(index, 0, count());
  items_.insert(items_.begin() + index, std::string(s));
  changed();
}

void StringList::set(int index, std::string_view s) {
  // at() throws std::out_of_range for a bad index, a negative one included because the cast makes
  // it huge. In that case changed() is not reached. remove() ignores such an index instead.
  items_.at(static_cast<size_t>(index)) = std::string(s);
  changed();
}

void StringList::remove(int index) {
  if (index < 0 || index >= count()) return;
  items_.erase(items_.begin() + index);
  changed();
}

void StringList::clear() {
  // Clearing an empty list notifies nobody, whereas assign() notifies even when the contents stay
  // the same.
  if (items_.empty()) return;
  items_.clear();
  changed();
}

void StringList::assign(std::initializer_list<std::string_view> items) {
  std::vector<std::string> v;
  for (auto s : items) v.emplace_back(s);
  // Passing on to the vector overload keeps sorting and the single notification in one place.
  assign(v);
}

void StringList::assign(const std::vector<std::string> &items) {
  items_ = items;
  if (sorted_)
    std::stable_sort(items_.begin(), items_.end(), [](const std::string &x, const std::string &y) { return compareText(x, y) < 0; });
  changed();
}

// A linear scan with sameText, so it works on unsorted lists too; with duplicates the first index
// is returned.
int StringList::indexOf(std::string_view s) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (sameText(items_[i], s)) return static_cast<int>(i);
  return -1;
}

void StringList::setSorted(bool on) {
  if (sorted_ == on) return;
  sorted_ = on;
  // Switching sorting off leaves the items in their present order, so there is no change to
  // report.
  if (on) {
    std::stable_sort(items_.begin(), items_.end(), [](const std::string &x, const std::string &y) { return compareText(x, y) < 0; });
    changed();
  }
}

std::string StringList::text() const {
  std::string r;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i) r += '\n';
    r += items_[i];
  }
  return r;
}

void StringList::setText(std::string_view text) {
  std::vector<std::string> v;
  size_t i = 0;
  while (i < text.size()) {
    size_t e = text.find_first_of("\r\n", i);
    if (e == std::string_view::npos) {
      v.emplace_back(text.substr(i));
      break;
    }
    v.emplace_back(text.substr(i, e - i));
    // CR LF counts as one break, a lone CR or LF as one each. "a\r\n\r\nb" gives "a", "" and "b",
    // while a break at the very end adds no empty item.
    i = e + ((text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ? 2 : 1);
  }
  assign(v);
}

// ---------------------------------------------------------------- value parsing

std::optional<int> parseInt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so the plus is removed here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12a" stops before the "a" and is refused, as is a number
  // outside the range of int.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<bool> parseBool(std::string_view s) {
  if (s == "1" || sameText(s, "true") || sameText(s, "yes")) return true;
  if (s == "0" || sameText(s, "false") || sameText(s, "no")) return false;
  return std::nullopt;
}

bool matchesMask(std::string_view name, std::string_view masks) {
  // Glob with * and ?, case ignored.
  auto glob = [](std::string_view n, std::string_view m) {
    // star is the position of the last * seen in the mask, and mark is where in the name the text
    // after that * is currently tried.
    size_t ni = 0, mi = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
      if (mi < m.size() && (m[mi] == '?' || fold(static_cast<unsigned char>(m[mi])) == fold(static_cast<unsigned char>(n[ni])))) {
        ++ni, ++mi;
      } else if (mi < m.size() && m[mi] == '*') {
        star = mi++;
        mark = ni;
      } else if (star != std::string_view::npos) {
        // On a mismatch the last * swallows one more character and matching resumes behind it. For
        // "aab" against "*ab", the first try fails at index 1, mark moves to 1 and "ab" then
        // matches.
        mi = star + 1;
        ni = ++mark;
      } else {
        return false;
      }
    }
    while (mi < m.size() && m[mi] == '*') ++mi;
    // Mask characters left over after trailing stars mean the name was too short.
    return mi == m.size();
  };
  size_t i = 0;
  // i passes the end only after the last mask has been handled, because e is then masks.size() and
  // i becomes e + 1. Empty masks match nothing, so an empty list gives false.
  while (i <= masks.size()) {
    size_t e = masks.find(';', i);
    if (e == std::string_view::npos) e = masks.size();
    std::string_view m = masks.substr(i, e - i);
    while (!m.empty() && m.front() == ' ') m.remove_prefix(1);
    while (!m.empty() && m.back() == ' ') m.remove_suffix(1);
    // "*.*" matches names without a dot too, as on the platform.
    if (m == "*.*" || m == "*") return true;
    if (!m.empty() && glob(name, m)) return true;
    i = e + 1;
  }
  return false;
}

}  // namespace land::ui
