// Parcel book operations on numbers: zero padding of parcel numbers and its
// undoing, management and split renumbering, rounding and shifting new areas.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "base/numtext.h"
#include "base/strings.h"
#include "base/vntext.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_common.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

using namespace land::table;

namespace {

// Counts decimal digits without the sign. Zero has one digit, and 120 goes 120, 12, 1 and gives 3.
int digitsOf(long long v) {
  v = std::llabs(v);
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// The integer value a numeric parcel number counts with (0 when it is not
// a whole number).
long long numberValue(std::string_view text) {
  int v = 0;
  return base::readInteger(base::trimView(text), v) ? v : 0;
}

// Whether a filter text has the word "or" outside quotes.
bool hasOr(std::string_view f) {
  // Digits and the underscore count as word characters, so the "or" inside "for" or "or_1" is not
  // taken for the operator.
  auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    // quote holds the character that opened the string, so the other kind of quote inside does not
    // end it. In lrd='or' the word is skipped as data. A doubled quote closes and reopens the
    // string, which leaves the state right.
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if ((c == 'o' || c == 'O') && i + 1 < f.size() && (f[i + 1] == 'r' || f[i + 1] == 'R') &&
               (i == 0 || !letter(f[i - 1])) && (i + 2 == f.size() || !letter(f[i + 2]))) {
      return true;
    }
  }
  return false;
}

// The filter with zone 0 left out. A filter with "or" is bracketed first, so
// that "and khu>0" applies to all of it rather than to its last term.
std::string withoutZoneZero(const std::string &f) {
  if (f.empty()) return "khu>0";
  // For example "khu=1 or khu=2" becomes "(khu=1 or khu=2) and khu>0".
  return (hasOr(f) ? "(" + f + ")" : f) + " and khu>0";
}

}  // namespace

// Works in two walks: the first finds the largest old and official number in the view, the second
// pads to their digit counts. If the largest old number is 120, "7" becomes "007". The two fields
// have separate widths.
void TFQlThuaB1::zeroPadding() {
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  // The bookmarks are taken before any write, because socu and soct may be part of the active
  // index and padding them can move records.
  std::vector<Bookmark> marks = viewBookmarks(t, CursorAfterWalk::Restored);
  long long maxSocu = 0, maxSoct = 0;
  bool anySocu = false, anySoct = false;
  for (t.first(); !t.eof(); t.next()) {
    if (base::isPlainNumber(t.text(hsb::socu))) {
      long long v = numberValue(t.text(hsb::socu));
      // The first number found replaces the initial 0, so that 0 counts only when the view has no
      // number at all.
      maxSocu = anySocu ? std::max(maxSocu, v) : v;
      anySocu = true;
    }
    if (base::isPlainNumber(t.text(hsb::Soct))) {
      long long v = numberValue(t.text(hsb::Soct));
      maxSoct = anySoct ? std::max(maxSoct, v) : v;
      anySoct = true;
    }
  }
  const size_t ws = static_cast<size_t>(digitsOf(maxSocu)), wc = static_cast<size_t>(digitsOf(maxSoct));
  for (const Bookmark &b : marks) {
    if (!t.gotoBookmark(b)) continue;
    std::string socu(t.text(hsb::socu)), soct(t.text(hsb::Soct));
    // Text that is not a plain number is kept exactly as it is, blanks included.
    std::string newSocu = base::isPlainNumber(socu) ? base::padLeft(base::trimView(socu), ws, '0') : socu;
    std::string newSoct = base::isPlainNumber(soct) ? base::padLeft(base::trimView(soct), wc, '0') : soct;
    // Unchanged records are not posted, since a post while the dialog is shown would mark them as
    // changed.
    if (newSocu == socu && newSoct == soct) continue;
    t.edit();
    t.setString(hsb::socu, newSocu);
    t.setString(hsb::Soct, newSoct);
    save();
  }
  t.setIndexName("");
  // The existing filter text is extended, not replaced, and filtering is switched on even if it
  // was off. A second run adds the khu term again, which selects the same records.
  std::string f = t.filter();
  t.setFilter(withoutZoneZero(f));
  t.setFiltered(true);
}

void TFQlThuaB1::stripLeadingZeros() {
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  // Walking in acad order keeps the field being rewritten out of the active sort key.
  t.setIndexName("IDacad");
  for (const Bookmark &b : viewBookmarks(t, CursorAfterWalk::Restored)) {
    if (!t.gotoBookmark(b)) continue;
    std::string_view socu = base::trimView(t.text(hsb::socu));
    int v = 0;
    // Only positive whole numbers are stripped: "007" becomes "7", while "000" stays, as stripping
    // it would leave an empty text.
    if (!base::readInteger(socu, v) || v <= 0) continue;
    std::string stripped = base::stripLeading(socu, '0');
    // The comparison is with the untrimmed field, so a number with blanks around it is also
    // rewritten.
    if (stripped == t.text(hsb::socu)) continue;
    t.edit();
    t.setString(hsb::socu, stripped);
    t.setInt(hsb::Kt, 1);
    save();
  }
  t.setIndexName("IDKhuPxToSocuSopc");
}

// Numbers start at 1. The result goes into counter, which pushLine hands to beginPush, so lines
// pushed later work from the renumbered state.
void TFQlThuaB1::renumber() { counter = numberView(cds_qlthuaB, hsb::Soql, hsb::Kt, 1); }

void TFQlThuaB1::splitNumbersRoadsCanals() {
  Table &t = cds_qlthuaB;
  if (t.isEmpty()) {
    ui::messageBox(TV3("Không có dữ liệu"));
    return;
  }
  // The numbers must stay within the 16-bit split number field.
  int n = 0;
  // With 100 records the highest allowed start is 32767 - 99 = 32668, so that the last record gets
  // 32767.
  if (!askFirstNumber(TV3("Thay đổi số phân chiết của giao thông và thủy lợi"), "Hay nhap so phan chiet xuat phat >0",
                      std::numeric_limits<int16_t>::max() - (t.recordCount() - 1), n))
    return;
  // Sets the order in which numbers are given out: zone, px, sheet, old number. It stays active
  // afterwards.
  t.setIndexName("IDKhuPxToSocu");
  numberView(t, hsb::Sopc, hsb::Kt, n);
}

void TFQlThuaB1::roundNewAreas() {
  // An index such as IDKhuPxToDt sorts by dtmoi, and rounding under it could move records; acad
  // order does not depend on the area.
  cds_qlthuaB.setIndexName("IDacad");
  roundNewAreasOf(cds_qlthuaB, hsb::Dtmoi, hsb::Kt);
  cds_qlthuaB.setIndexName("IDKhuPxToSocuSopc");
}

void TFQlThuaB1::addToNewAreas() {
  std::string answer;
  if (!ui::inputBox("Nhap du lieu", "Nhap so can thiet", answer)) return;
  double value = base::numberOr(answer, 0);
  if (value == 0) return;
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  for (const Bookmark &b : viewBookmarks(t, CursorAfterWalk::Restored)) {
    if (!t.gotoBookmark(b)) continue;
    t.edit();
    t.setDouble(hsb::Dtmoi, t.asDouble(hsb::Dtmoi) + value);
    save();
  }
}

}  // namespace land::parcel_book
