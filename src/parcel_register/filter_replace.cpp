// The filter and replace commands of the parcel editor: filter and set
// (TFQlThua2), remove filter, relative replace (TFthaythechuoi), the
// selection toggle BChon and the clearing of all selections.
#include "parcel_register/filter_replace.h"

#include "base/numtext.h"
#include "base/strings.h"
#include "base/vntext.h"
#include "parcel_register/TFQlThua2.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/TFthaythechuoi.h"
#include "parcel_register/companions.h"
#include "parcel_register/register_walk.h"
#include "table/view_bookmarks.h"

namespace land::parcel_register {

namespace {

// Stores the text of a box into a field of the record in edit.
void storeValue(table::Table &t, int field, std::string_view value) {
  switch (t.fieldDef(field).type) {
    case table::FieldType::String: t.setString(field, value); break;
    case table::FieldType::Int16: t.setInt(field, base::int16Of(value)); break;
    case table::FieldType::Double: t.setDouble(field, base::numberOr(value, 0)); break;
    default: t.setInt(field, base::integerOf(value)); break;
  }
}

// Whether the address text of the current record is its location (dc blank
// or "nt"), rather than an address of its own.
bool addressIsLocation(const table::Table &t) {
  std::string_view dc = base::trimView(t.text(fDc));
  return dc.empty() || dc == "nt" || dc == "NT";
}

}  // namespace

int setFieldInView(TFqlThua &f, int field, std::string_view value) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  int changed = 0;
  for (table::Bookmark b : table::viewBookmarks(t, table::CursorAfterWalk::AtEnd)) {
    if (!t.gotoBookmark(b)) continue;
    t.edit();
    storeValue(t, field, value);
    if (field == fTs || field == fSoct) {
      const int64_t soql = f.nextSoql(t.asInt(fTs), t.asInt(fSoct));
      if (!soqlFits(soql)) {  // refused, never wrapped; the records before keep their change
        t.cancel();
        ui::messageBox(soqlTooLarge(soql));
        break;
      }
      t.setInt(fSoql, static_cast<int>(soql));
    }
    t.setInt(fKt, 1);
    t.post();
    f.changesPending = true;
    ++changed;
  }
  return changed;
}

int replaceInView(TFqlThua &f, int field, int way, std::string_view find, std::string_view with) {
  auto &t = f.cds1;
  if (find.empty() && way != TFthaythechuoi::wAppend) return 0;
  DetachedGrid detached(f);
  int changed = 0;
  for (table::Bookmark b : table::viewBookmarks(t, table::CursorAfterWalk::AtEnd)) {
    if (!t.gotoBookmark(b)) continue;
    std::string v(t.text(field));
    if (!find.empty()) {
      size_t p = v.empty() ? std::string::npos : v.find(find);
      if (p == std::string::npos) continue;
      if (way == TFthaythechuoi::wReplace) v.replace(p, find.size(), with);
      else if (way == TFthaythechuoi::wCutFrom) v.replace(p, std::string::npos, with);
      else v.append(" ").append(with);
    } else {
      v.append(" ").append(with);
    }
    t.edit();
    t.setString(field, v);
    t.setInt(fKt, 1);
    t.post();
    f.changesPending = true;
    ++changed;
  }
  return changed;
}

int addressIntoDc(TFqlThua &f, bool clearLocation) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  int changed = 0;
  for (table::Bookmark b : table::viewBookmarks(t, table::CursorAfterWalk::AtEnd)) {
    if (!t.gotoBookmark(b)) continue;
    std::string address = addressOf(t);
    if (address.empty()) continue;
    // A parcel whose owner lives elsewhere keeps its location: clearing it
    // would lose it, as it was not copied anywhere.
    bool clear = clearLocation && addressIsLocation(t);
    t.edit();
    t.setString(fDc, address);
    if (clear) {
      for (int k : {fSn, fDg, fTo, fKp}) t.setString(k, {});
    }
    t.setInt(fKt, 1);
    t.post();
    f.changesPending = true;
    ++changed;
  }
  return changed;
}

namespace {

void filterAndSet(TFqlThua &f) {
  auto &t = f.cds1;
  if (t.totalCount() == 0) {
    ui::messageBox(TV3("Bạn chưa có dữ liệu"));
    return;
  }
  TFQlThua2 &dlg = qlThua2Form();
  dlg.CBThaythe.setChecked(false);
  dlg.RGField.setItemIndex(-1);
  if (dlg.showModal() != ui::mrOk) return;

  DetachedGrid detached(f);
  if (dlg.CBLoc.checked()) {
    std::string error;
    if (!t.setFilter(dlg.Eloc.text(), &error)) {
      t.setFiltered(false);
      ui::messageBox(error);
      return;
    }
    t.setFiltered(true);
  }
  // An empty condition filters nothing out: it does not count as a filter
  // for the replacement, which only ever acts on filtered records.
  bool filtered = t.filtered() && !t.filter().empty();
  if (dlg.CBThaythe.checked() && filtered) {
    if (t.isEmpty()) {
      ui::messageBox(TV3("Không có dữ liệu đã lọc"));
      return;
    }
    int field = replaceFieldOf(dlg.RGField.itemIndex());
    if (field >= 0) setFieldInView(f, field, dlg.Emoi.text());
    t.setFiltered(false);
  }
  t.setIndexName("IDtothua");
  if (!t.isEmpty()) {
    t.first();
    f.showCount();
  }
}

void relativeReplace(TFqlThua &f) {
  TFthaythechuoi &dlg = thaythechuoiForm();
  if (dlg.showModal() != ui::mrOk) return;
  auto &t = f.cds1;
  if (dlg.RGCachthaythe.itemIndex() == TFthaythechuoi::wAddress) {
    addressIntoDc(f, dlg.CBXoavt.checked());
    t.setFiltered(false);
    return;
  }
  int field = replaceColumnOf(dlg.RGtruong.itemIndex());
  if (field < 0 || dlg.RGCachthaythe.itemIndex() < 0) return;
  replaceInView(f, field, dlg.RGCachthaythe.itemIndex(), dlg.Estcu.text(), dlg.Estmoi.text());
}

void clearSelections(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  t.setFilter("chon=true");
  t.setFiltered(true);
  // Each cleared record leaves the view; the cursor is then on another one.
  for (int left = t.recordCount(); left > 0 && !t.isEmpty(); --left) {
    t.edit();
    t.setBool(fChon, false);
    t.post();
  }
  t.setFiltered(false);
}

void wireFilterReplace(TFqlThua &f) {
  qlThua2Form();
  thaythechuoiForm();
  f.thaythe.onClick = [&f] { filterAndSet(f); };
  f.thoilocdl.onClick = [&f] { f.cds1.setFiltered(false); };
  f.Thaythechuoi.onClick = [&f] { relativeReplace(f); };
  f.tccdngcdliuchontruethnhchonfalse1.onClick = [&f] { clearSelections(f); };
  f.BChon.onClick = [&f] {
    auto &t = f.cds1;
    if (f.singleLabel || t.isEmpty()) return;
    t.edit();
    t.setBool(fChon, !t.asBool(fChon));
    t.post();
  };
}

[[maybe_unused]] const int g_filterReplace = addCompanion(&wireFilterReplace);

}  // namespace

}  // namespace land::parcel_register
