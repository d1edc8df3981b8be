// Shifting the official numbers of a sheet from one parcel on, and the
// automatic renumbering of sheets whose numbers have gaps or duplicates.
#include <climits>
#include <vector>

#include "parcel_register/TFqlThua.h"
#include "parcel_register/numbering.h"
#include "parcel_register/register_walk.h"

namespace land::parcel_register {

using table::Bookmark;
using table::Value;

namespace {

// A record to renumber: where it is and the official number it gets.
struct Renumber {
  Bookmark at;
  int soct;
};

// Gives each gathered record its new number and the change tag m + 1, m + 2,
// ... in gathered order; the management number follows when asked.
void applyNumbers(TFqlThua &f, const std::vector<Renumber> &list, int m, bool newSoql) {
  auto &t = f.cds1;
  // The walk follows the gathered list; the insertion order is the cheapest
  // one for the cursor to follow meanwhile.
  t.setIndexName("");
  int64_t k = 0;
  for (const Renumber &r : list) {
    ++k;
    if (!t.gotoBookmark(r.at)) continue;
    t.edit();
    t.setInt(fSoct, r.soct);
    if (newSoql) t.setInt(fSoql, static_cast<int>(f.nextSoql(t.asInt(fTs), r.soct)));  // checked by the caller
    t.setInt(fKt, changeTag(m, k));
    t.post();
    f.changesPending = true;
  }
}

}  // namespace

int shiftNumbers(TFqlThua &f, int ts, int soct, int d) {
  auto &t = f.cds1;
  if (ts <= 0 || d == 0) return 0;
  DetachedGrid detached(f);
  t.setFiltered(false);
  if (t.isEmpty()) return 0;
  const int m = highestKt(t);
  t.setIndexName("IDtothua");
  bool at = soct > 0 ? t.findKey({Value(ts), Value(soct)}) : t.findNearest({Value(ts), Value(1)});
  if (!at || t.asInt(fTs) != ts) return 0;

  // The records of the sheet from here on, in their old order.
  std::vector<Renumber> list;
  for (;;) {
    if (t.asInt(fTs) != ts) break;
    int64_t n = int64_t(t.asInt(fSoct)) + d;
    if (n < INT_MIN || n > INT_MAX) return 0;  // nothing changed yet
    int unused = 0;
    if (!soqlFits(managementNumber(ts, static_cast<int>(n), unused))) return 0;
    list.push_back({t.bookmark(), static_cast<int>(n)});
    t.next();
    if (t.eof()) break;
  }
  applyNumbers(f, list, m, true);
  t.setIndexName("IDktcn");
  return static_cast<int>(list.size());
}

int autoRenumber(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  t.setFiltered(false);
  const int m = highestKt(t);
  t.setIndexName("IDtothua");
  if (t.isEmpty() || !t.findNearest({Value(1)})) return 0;

  // One pass in sheet and parcel order. Within a sheet the parcels at or
  // below 0 come first and are left alone; the positive ones must read 1, 2,
  // 3, ... From the first that does not, every later record of the sheet is
  // renumbered to continue the sequence (duplicates and gaps alike).
  std::vector<Renumber> list;
  int sheet = 0;
  int expected = 1;
  bool broken = false;
  for (;;) {
    int ts = t.asInt(fTs), soct = t.asInt(fSoct);
    if (ts != sheet) {
      sheet = ts;
      expected = 1;
      broken = false;
    }
    if (soct > 0) {
      if (soct != expected) broken = true;
      if (broken) list.push_back({t.bookmark(), expected});
      ++expected;
    }
    t.next();
    if (t.eof()) break;
  }
  applyNumbers(f, list, m, false);
  t.setIndexName("IDtothua");
  return static_cast<int>(list.size());
}

}  // namespace land::parcel_register
