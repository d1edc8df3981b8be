// Parcel register exports that create the register, store and look up
// records, and show the editor.
#include <cmath>

#include "base/numtext.h"
#include "base/split.h"
#include "base/vntext.h"
#include "frame/export.h"
#include "frame/result.h"
#include "landreg/parcel_register.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/companions.h"
#include "parcel_register/editor.h"

#include "reports/reports.h"

using land::frame::arg;
using land::frame::emptyResult;
using land::frame::guard;
using land::frame::result;
using namespace land::parcel_register;

namespace {

// Stores the fields of the line just split into the current record (in edit
// or insert), as QlThua_DocDl1Thua does. False, with the management number
// in soql, when that number does not fit.
bool storeSplitLine(TFqlThua &f, int64_t &soql) {
  using land::base::field;
  using land::base::fieldInt;
  using land::base::fieldInt16;
  auto &t = f.cds1;
  int sotam = fieldInt(2), ts = fieldInt(3), soct = fieldInt(4);
  // The management number first: a number that does not fit stores nothing.
  int n = fieldInt(1);
  // A number in the line is kept only while hsoct (17) or hdt (18) is empty. With both filled, or
  // with no number, nextSoql supplies one from sheet and parcel.
  if (n != 0 && (field(17).empty() || field(18).empty())) soql = n;
  else soql = f.nextSoql(ts, soct);
  // This test comes before the first field is set, so on false the caller has only an untouched
  // edit or insert to cancel.
  if (!soqlFits(soql)) return false;
  // Numbers that come back from an earlier use of the register: later
  // automatic numbers continue after them.
  if (n != 0 && f.counter < soql) f.counter = static_cast<int>(soql);
  t.setInt(fSoql, static_cast<int>(soql));
  t.setString(fAcad, field(0));
  t.setInt(fSotam, sotam);
  t.setInt(fTs, ts);
  t.setInt(fSoct, soct);
  // The maxima start at 0 in QlThua_CreateForm and only rise, so negative soct values of auxiliary
  // labels leave maxSoct alone.
  if (sotam > f.maxSotam) f.maxSotam = sotam;
  if (soct > f.maxSoct) f.maxSoct = soct;
  t.setDouble(fDt, land::base::fieldNumber(5));
  // Line positions equal the ParcelField numbers, so k serves both as the source position and as
  // the target field.
  for (int k = fLrd; k <= fGc; ++k) t.setString(k, field(k));
  t.setInt(fKt, fieldInt(16));
  for (int k = fHsoct; k <= fHsdl; ++k) t.setString(k, field(k));
  t.setInt(fDtsd, fieldInt16(21));
  std::string_view lrd = field(6);
  double x = 0;
  // A numeric field 22 wins, even "0". Only when it is not a number does the land type decide:
  // "TL" gives 8, "XD" gives 7, anything else 0.
  int xdtl = land::base::isNumber(field(22), x) ? fieldInt16(22) : lrd == "TL" ? 8 : lrd == "XD" ? 7 : 0;
  t.setInt(fXdtl, xdtl);
  return true;
}

}  // namespace

LAND_BEGIN_DECLS

LANDAPI int LANDCALL QlThua_CreateForm(const char *px, const char *qh, const char *tt) {
  return guard(0, [&] {
    bool created = false;
    TFqlThua &f = createQlThuaForm(created);
    // Companions are made only along with a new form. A repeated call reuses the form and resets
    // its data and state below.
    if (created) createCompanions(f);
    f.cds1.emptyTable();
    f.cds_dtto.emptyTable();
    f.cds1.setFiltered(false);
    f.cds1.setIndexName("IDtothua");
    f.singleLabel = true;
    f.labelHandle.clear();
    f.labelFound = false;
    f.resultLine.clear();
    f.actionCode = 0;
    // The first automatic number is therefore 10000002. Stored lines that bring their own number
    // can push the counter higher, see storeSplitLine.
    f.counter = kCounterStart;
    f.maxSotam = f.maxSoct = 0;
    f.filling = true;
    f.RG_dtsd.setItemIndex(0);
    f.filling = false;
    f.changesPending = false;
    f.px = arg(px);
    f.qh = arg(qh);
    f.tt = arg(tt);
    std::string caption(TV3("Quản lý thửa ["));
    caption.append(f.px).append(" , ").append(f.qh).append(" , ").append(f.tt).append("]");
    f.setCaption(caption);
    land::reports::createForms(f.px, f.qh, f.tt);
    return 0;
  });
}

// Stores one record line and returns its management number, or 0 when nothing was stored. With
// update set, the record is sought by its handle in field 0 and overwritten; if there is none, or
// update is 0, a new record is appended.
LANDAPI int LANDCALL QlThua_DocDl1Thua(int update, const char *line) {
  return guard(0, [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return 0;
    // A blank line holds no label. The splitter keeps the previous line's
    // fields then, so nothing may be stored from them.
    if (land::base::splitLine(arg(line), land::base::SepTab) == 0) return 0;
    auto &t = f->cds1;
    // The filter goes off first, so that a record outside the current view can be found and is not
    // appended a second time.
    t.setFiltered(false);
    bool found = false;
    if (update != 0) {
      t.setIndexName("IDacad");
      found = t.findKey({land::table::Value(land::base::field(0))});
    }
    if (found) {
      t.edit();
    } else {
      f->singleLabel = true;
      t.append();
    }
    int64_t soql = 0;
    if (!storeSplitLine(*f, soql)) {
      // A number that does not fit is refused, never wrapped.
      t.cancel();
      land::ui::messageBox(soqlTooLarge(soql));
      return 0;
    }
    t.post();
    // storeSplitLine has checked the range, so the cast loses nothing.
    return static_cast<int>(soql);
  });
}

// Records the handle of one label part (1 number, 2 area, 3 land type, 4 hsdl) and compares the
// drawn value with the stored one. The result is 0 for a match, -1, -2 or -3 for a difference in
// parts 1 to 3, and -5 without a form or record. A difference does not stop the update: the handle
// is still stored.
LANDAPI int LANDCALL QlThua_CapnhatSDL(int soql, int part, const char *handle, const char *value) {
  return guard(-5, [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return -5;
    auto &t = f->cds1;
    t.setFiltered(false);
    t.setIndexName("IDsoql");
    if (!t.findKey({land::table::Value(soql)})) return -5;
    std::string h = arg(handle), v = arg(value);
    t.edit();
    int r = 0;
    switch (part) {
      case 1:
        t.setString(fHsoct, h);
        r = land::base::integerOf(v) == t.asInt(fSoct) ? 0 : -1;
        break;
      case 2: {
        // "At most 0.01": a hair of slack so that a text such as 100.01
        // against 100 compares as the decimal numbers it shows.
        double d = std::fabs(land::base::numberOr(v, 0) - t.asDouble(fDt));
        t.setString(fHdt, h);
        // Against a stored 100, the text "100.01" gives 0 and "100.02" gives -2. Text that is no
        // number counts as 0, so it matches only areas of about 0.01 or less.
        r = d <= 0.01 + 1e-9 ? 0 : -2;
        break;
      }
      case 3:
        t.setString(fHlrd, h);
        r = v == t.text(fLrd) ? 0 : -3;
        break;
      case 4:
        t.setString(fHsdl, h);
        break;
      default:
        break;
    }
    // The marker puts the record into the "kt>0" view that QlThua_KtCapnhatThua walks, and
    // changesPending lets that walk start. Both are set whatever r is.
    t.setInt(fKt, 1);
    t.post();
    f->changesPending = true;
    return r;
  });
}

LANDAPI const char *LANDCALL QlThua_XoaNhan(const char *handle) {
  return guard(emptyResult(), [&] {
    emptyResult();
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    t.setFiltered(false);
    t.setIndexName("IDacad");
    if (!t.findKey({land::table::Value(arg(handle))})) return emptyResult();
    // The reply must be built before the delete, while the record is still current. It has five
    // parts, handle first, and empty ones keep their semicolon, as in "A1;;;;".
    std::string r(t.text(fAcad));
    for (int k = fHsoct; k <= fHsdl; ++k) r.append(";").append(t.text(k));
    t.deleteRecord();
    return result(r);
  });
}

// On success the cursor stays on the record found, so the location, address and name exports below
// then describe it.
LANDAPI const char *LANDCALL QlThua_LayDATA(int soql) {
  return guard(emptyResult(), [&] {
    emptyResult();
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    t.setFiltered(false);
    t.setIndexName("IDsoql");
    f->refreshNumberLabels();
    if (!t.findKey({land::table::Value(soql)})) return emptyResult();
    return result(recordLine(t, KtStyle::OneZero));
  });
}

LANDAPI const char *LANDCALL QlThua_LayDlThua(int which) {
  return guard(emptyResult(), [&] {
    emptyResult();
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    if (which == 1 || !f->singleLabel) {
      if (f->cds1.isEmpty()) return emptyResult();
      return result(recordLine(f->cds1, KtStyle::ZeroEmpty));
    }
    // In single label mode the dialog's line counts only if it ended with action code 1.
    // QlThua_ShowForm resets the code before showing, so an earlier line is not handed out after a
    // cancelled dialog.
    return f->actionCode == 1 ? result(f->resultLine) : emptyResult();
  });
}

LANDAPI const char *LANDCALL Qlthua_MaqlSoqlRaNoidung(int soql, const char *field) {
  return guard(emptyResult(), [&] {
    emptyResult();
    TFqlThua *f = qlThuaForm();
    if (!f) return emptyResult();
    auto &t = f->cds1;
    t.setIndexName("IDsoql");
    if (!t.findKey({land::table::Value(soql)})) return emptyResult();
    int k = t.findField(arg(field));
    // An unknown name gives a negative position. Boolean fields, here chon, have no text for the
    // host either.
    if (k < 0 || t.fieldDef(k).type == land::table::FieldType::Bool) return emptyResult();
    return result(t.asString(k));
  });
}

LANDAPI void LANDCALL QlThua_AddDtTo(int append, int toso, int tyle, double dtbao) {
  land::frame::guardVoid([&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return;
    auto &d = f->cds_dtto;
    // Emptying comes before the range checks, so a call with append 0 clears the table even when
    // its sheet number is then refused.
    if (append == 0) d.emptyTable();
    // Both columns are 16-bit: a sheet number beyond that is no sheet, a
    // scale beyond it is stored as unknown (0).
    if (toso < -32768 || toso > 32767) return;
    if (tyle < -32768 || tyle > 32767) tyle = 0;
    d.setIndexName("IDtoso");
    if (d.findKey({land::table::Value(toso)})) {
      // For a sheet already listed only DtBao changes; its scale keeps the value of the first
      // call, and tyle is ignored.
      d.edit();
    } else {
      d.append();
      d.setInt(fToso, toso);
      d.setInt(fTyle, tyle);
    }
    d.setDouble(fDtBao, dtbao);
    d.post();
  });
}

LANDAPI int LANDCALL QlThua_ShowForm(const char *line, int single, int *count) {
  return guard(0, [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return 0;
    if (single != 0) {
      f->singleLabel = true;
      std::string l = arg(line);
      if (land::base::splitLine(l, land::base::SepTab) > 0) {
        using land::base::field;
        f->labelHandle = std::string(field(0));
        auto &t = f->cds1;
        t.setFiltered(false);
        t.setIndexName("IDacad");
        // The label may be absent from the table; labelFound keeps that apart from the handle,
        // which is remembered in both cases.
        f->labelFound = t.findKey({land::table::Value(f->labelHandle)});
        f->filling = true;
        // Box i shows field 2 + i, so the first box holds sotam. The filling flag is up meanwhile,
        // marking these changes as the program's own.
        for (int i = 0; i < kBoxCount; ++i) f->box(i).setText(field(2 + i));
        f->filling = false;
        // Fields 16 to 20 are kt and the four handles, cut to 8 bytes, the width of the handle
        // columns.
        for (int k = 0; k < 5; ++k) f->savedLabel[static_cast<size_t>(k)] = std::string(field(16 + k).substr(0, 8));
        f->setChoices(land::base::fieldInt(21), land::base::fieldInt(22));
      } else {
        // No label: OK appends a new record rather than touching the one a
        // previous call named.
        f->labelHandle.clear();
        f->labelFound = false;
        for (auto &s : f->savedLabel) s.clear();
      }
    } else {
      f->singleLabel = false;
    }
    // The code must be cleared before the dialog opens, since both the return value and
    // QlThua_LayDlThua read it afterwards.
    f->actionCode = 0;
    f->showModal();
    // The count is taken after the dialog closes, so it includes records added or removed in it;
    // count may be null.
    if (count) *count = f->cds1.recordCount();
    return f->actionCode;
  });
}

// Takes no key: it describes whichever record the previous call left current, so the host has to
// position the table first. An empty view gives "".
LANDAPI const char *LANDCALL QlThua_Layvitridat(void) {
  return guard(emptyResult(), [&] {
    TFqlThua *f = qlThuaForm();
    return f ? result(locationOf(f->cds1)) : emptyResult();
  });
}

LANDAPI const char *LANDCALL QlThua_Laydiachi(void) {
  return guard(emptyResult(), [&] {
    TFqlThua *f = qlThuaForm();
    return f ? result(addressOf(f->cds1)) : emptyResult();
  });
}

LANDAPI const char *LANDCALL QlThua_Layhoten(void) {
  return guard(emptyResult(), [&] {
    TFqlThua *f = qlThuaForm();
    return f ? result(fullNameOf(f->cds1)) : emptyResult();
  });
}

LAND_END_DECLS
