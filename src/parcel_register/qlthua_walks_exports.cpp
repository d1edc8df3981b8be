// Parcel register exports that search and walk the table: by management
// number or sheet and parcel, the cursor walks, the counts with their
// filters, and the host's walk over the changed records.
#include "base/numtext.h"
#include "frame/export.h"
#include "frame/result.h"
#include "landreg/parcel_register.h"
#include "parcel_register/TFqlThua.h"

using land::frame::arg;
using land::frame::emptyResult;
using land::frame::guard;
using land::frame::result;
using land::table::Value;
using namespace land::parcel_register;

namespace {

const char *acadOf(const land::table::Table &t) { return result(t.text(fAcad)); }

}  // namespace

LAND_BEGIN_DECLS

LANDAPI const char *LANDCALL QlThua_TimNhanthua(int soql, int soct, int ts) {
  return guard(emptyResult(), [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    bool found;
    if (soql > 0) {
      t.setIndexName("IDsoql");
      found = t.findKey({Value(soql)});
    } else {
      t.setIndexName("IDtothua");
      found = t.findKey({Value(ts), Value(soct)});
    }
    return found ? acadOf(t) : emptyResult();
  });
}

LANDAPI const char *LANDCALL QlThua_HandVaNext(int flag, int step) {
  return guard(emptyResult(), [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    if (t.isEmpty()) return emptyResult();
    if (flag != 0) {
      if (step == 0) {
        t.first();
      } else if (step < 0) {
        t.prior();
        if (t.bof()) return emptyResult();
      } else {
        t.next();
        if (t.eof()) return emptyResult();
      }
    }
    return acadOf(t);
  });
}

LANDAPI const char *LANDCALL QlThua_Next(int flag, int ts) {
  return guard(emptyResult(), [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    if (flag == 0) {
      if (ts > 0) {
        std::string filter = "ts=";
        land::base::appendInt(filter, ts);
        t.setFilter(filter);
        t.setFiltered(true);
        if (t.isEmpty()) return emptyResult();
      }
      t.setIndexName("IDtothua");
      t.first();
      return t.isEmpty() ? emptyResult() : acadOf(t);
    }
    if (t.isEmpty()) return emptyResult();
    t.next();
    return t.eof() ? emptyResult() : acadOf(t);
  });
}

LANDAPI int LANDCALL QlThua_ToThuaNext(int flag, int *ts, int *soct) {
  return guard(0, [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return 0;
    auto &t = f->cds1;
    if (flag == 0) {
      t.setIndexName("IDtothua");
      t.first();
    } else if (!t.isEmpty()) {
      t.next();
      if (t.eof()) return 0;
    }
    if (t.isEmpty()) return 0;
    if (ts) *ts = t.asInt(fTs);
    if (soct) *soct = t.asInt(fSoct);
    return 1;
  });
}

LANDAPI const char *LANDCALL QlThua_ThuaThuocToNext(int flag, int ts, int *soct) {
  return guard(emptyResult(), [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    if (t.isEmpty()) return emptyResult();
    if (flag == 0) {
      t.setIndexName("IDts");
      if (!t.findKey({Value(ts)})) return emptyResult();
    } else {
      t.next();
      if (t.eof() || t.asInt(fTs) != ts) return emptyResult();
    }
    if (soct) *soct = t.asInt(fSoct);
    return acadOf(t);
  });
}

LANDAPI int LANDCALL QlThua_length(int which) {
  return guard(0, [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return 0;
    auto &t = f->cds1;
    if (which == 0) {
      t.setFiltered(false);
    } else {
      t.setFilter(which > 0 ? "soct>0" : "soct<0");
      t.setFiltered(true);
    }
    return t.recordCount();
  });
}

LANDAPI const char *LANDCALL QlThua_KtCapnhatThua(int flag, int *count) {
  return guard(emptyResult(), [&] {
    emptyResult();
    if (count) *count = 0;
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    auto nothingLeft = [&] {
      f->changesPending = false;
      t.setFiltered(false);
      f->singleLabel = true;
      return emptyResult();
    };
    if (!f->changesPending) return t.isEmpty() ? nothingLeft() : emptyResult();
    // The walk runs over the "kt>0" view whatever view the host's earlier
    // calls left (an empty view of labels says nothing about the changed
    // records), so the flag is cleared only when no changed record is left.
    const bool changedView = t.filtered() && t.filter() == "kt>0";
    if (flag == 0 || !changedView) {
      t.setFilter("kt>0");
      t.setFiltered(true);
      t.first();
    }
    if (flag == 0) {
      f->singleLabel = false;
      if (count) *count = t.recordCount();
    }
    if (t.isEmpty()) return nothingLeft();
    std::string line = recordLine(t, KtStyle::ZeroEmpty);
    // The record leaves the "kt>0" view: the cursor moves on to the next
    // changed record by itself.
    t.edit();
    t.setInt(fKt, 0);
    t.post();
    return result(line);
  });
}

LAND_END_DECLS
