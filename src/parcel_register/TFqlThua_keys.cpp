// The editor's keyboard path: Enter moves along the 14 boxes, with the number
// limits, the prefill from remembered values and from an existing provisional
// number, and the duplicate parcel warning of single-label mode.
#include <array>

#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/editor.h"

namespace land::parcel_register {

namespace {

// Library-wide: the last non-empty value each box was left with, and the
// value it held when it was entered. They outlive the form, so a run of
// labels keeps its prefill across FreeFormBd1.
std::array<std::string, kBoxCount> g_last;
std::array<std::string, kBoxCount> g_entered;

// Boxes whose last value is put back when an empty box is entered in
// single-label mode.
bool prefills(int i) {
  switch (i) {
    case bTs: case bLrd: case bLkt: case bHolot: case bTen: case bSn: case bDg: case bTo: case bKp:
    case bDiachi:
      return true;
    default:
      return false;
  }
}

// The sheet and parcel limits: a number of limit or more is refused.
bool overLimit(const std::string &text, double limit) { return base::numberOr(text, 0) >= limit; }

}  // namespace

std::string duplicateMessage(std::string_view parcel, std::string_view sheet) {
  std::string m(TV3("Thửa "));
  m.append(parcel).append(TV3(" thuộc tờ ")).append(sheet);
  m.append(TV3(" đã có. Sự trùng tờ và thửa sẽ làm trùng số quản lý"));
  m.append("\r\n");
  m.append(TV3("Sau này khi đã phân tờ bạn sẽ làm rối loạn sự liên kết nhãn với thửa"));
  return m;
}

void TFqlThua::wireEditor() {
  for (int i = 0; i < kBoxCount; ++i) {
    ui::Control &c = box(i).control();
    c.onEnter = [this, i] {
      Box &b = box(i);
      if (b.text().empty()) {
        if (i == bDt) {
          b.setText("0");
          b.selectAll();
        } else if (singleLabel && prefills(i) && !g_last[i].empty()) {
          b.setText(g_last[i]);
          b.selectAll();
        }
      }
      g_entered[i] = b.text();
    };
    c.onExit = [this, i] {
      Box &b = box(i);
      if (i == bTs || i == bSoct) {
        bool ts = i == bTs;
        if (overLimit(b.text(), ts ? 1000 : 10000)) {
          ui::messageBox(ts ? "So to khong lon hon 999" : "So thua khong lon hon 9999");
          b.setText(g_entered[i]);
          b.control().setFocus();
          return;
        }
      }
      if ((i == bTs || i == bSoct || i == bDt) && b.text().empty()) b.setText("0");
      if (!b.text().empty()) {
        g_last[i] = b.text();
        if (ui::ComboBox *list = b.list(); list && list->items().indexOf(b.text()) < 0) list->items().add(b.text());
      }
    };
    c.onKeyDown = [this, i](int &key, ui::ShiftState) {
      if (key != ui::VK_RETURN) return;
      key = 0;
      if (i == bGhichu) return;
      Box &b = box(i);
      switch (i) {
        case bSotam:
          if (b.text().empty()) b.setText("0");
          if (singleLabel && b.text() != "0") {
            int n = base::integerOf(b.text());
            table::Bookmark here = cds1.bookmark();
            if (n != 0 && cds1.locate("sotam", {table::Value(n)})) {
              // Copy the earlier label's data, all but its parcel number.
              filling = true;
              box(bTs).setText(cds1.asString(fTs));
              box(bDt).setText(cds1.asString(fDt));
              for (int k = bLrd; k <= bGhichu; ++k) box(k).setText(cds1.text(fLrd + (k - bLrd)));
              filling = false;
              cds1.gotoBookmark(here);
            }
          }
          break;
        case bTs:
        case bSoct: {
          bool ts = i == bTs;
          if (overLimit(b.text(), ts ? 1000 : 10000)) {
            ui::messageBox(ts ? "So to khong lon hon 999" : "So thua khong lon hon 9999");
            b.setText(g_entered[i]);
            return;
          }
          if (!ts && singleLabel && !b.text().empty() && b.text() != "0") {
            int sheet = base::integerOf(Ets.text()), parcel = base::integerOf(b.text());
            if (parcel != 0 && otherRecordHas(sheet, parcel)) {
              ui::messageBox(duplicateMessage(b.text(), Ets.text()));
              return;
            }
          }
          break;
        }
        default:
          break;
      }
      box(i + 1).control().setFocus();
    };
  }
}

bool TFqlThua::otherRecordHas(int sheet, int parcel) {
  // Looks the sheet and parcel up on IDtothua and puts the order and the
  // cursor back afterwards.
  std::string index = cds1.indexName();
  table::Bookmark here = cds1.bookmark();
  cds1.setIndexName("IDtothua");
  bool found = false;
  if (cds1.findKey({table::Value(sheet), table::Value(parcel)})) {
    while (!cds1.eof() && cds1.asInt(fTs) == sheet && cds1.asInt(fSoct) == parcel) {
      if (!(labelFound && cds1.text(fAcad) == labelHandle)) {
        found = true;
        break;
      }
      int before = cds1.recNo();
      cds1.next();
      if (cds1.recNo() == before) break;
    }
  }
  cds1.setIndexName(index);
  if (here.valid()) cds1.gotoBookmark(here);
  return found;
}

}  // namespace land::parcel_register
