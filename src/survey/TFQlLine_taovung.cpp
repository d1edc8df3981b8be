// Region sides: per line, the sides already used by a region, as bits.
#include "survey/common.h"
#include "survey/TFQlLine.h"

namespace land::survey {

using namespace land::table;

void TFQlLine::regionStart() { cds_taovung1.emptyTable(); }

// dem is a 16-bit field: a side, or a sum, that does not fit changes nothing.
static bool fitsDem(long long v) { return v >= -32768 && v <= 32767; }

void TFQlLine::regionAdd(std::string_view handle, int side) {
  if (!fitsDem(side)) return;
  Table &t = cds_taovung1;
  t.setIndexName("IDHand");
  if (!find1(t, handle)) {
    t.append();
    t.setString(fAcad, handle);
    t.setInt(fDem, side);
    t.post();
    return;
  }
  int dem = t.asInt(fDem);
  long long next = dem;
  if (dem == 0)
    next = side;
  else if ((side & dem) <= 0)
    next = static_cast<long long>(dem) + side;
  if (next == dem || !fitsDem(next)) return;
  t.edit();
  t.setInt(fDem, static_cast<int>(next));
  t.post();
}

int TFQlLine::regionDem(std::string_view handle) {
  Table &t = cds_taovung1;
  t.setIndexName("IDHand");
  return find1(t, handle) ? t.asInt(fDem) : -1;
}

std::string TFQlLine::regionLowest(int &dem) {
  Table &t = cds_taovung1;
  t.setIndexName("IDDem");
  t.first();
  if (t.isEmpty()) {
    dem = -1;
    return {};
  }
  dem = t.asInt(fDem);
  return std::string(t.text(fAcad));
}

}  // namespace land::survey
