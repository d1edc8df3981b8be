// The editor's sorting and searching: the sort radio group, the toolbar's
// mode and field buttons, and the sheet-and-parcel search.
#include "base/numtext.h"
#include "parcel_register/TFqlThua.h"

namespace land::parcel_register {

void TFqlThua::wireSearch() {
  RG_sx.onClick = [this] {
    static const char *const kOrders[] = {"IDtothua", "IDtolrd", "IDtodt", "IDtoten", "IDtosotam"};
    int i = RG_sx.itemIndex();
    if (i < 0 || i > 4) return;
    cds1.setIndexName(kOrders[i]);
    DBGrid1.setFocus();
  };

  TbCn.onClick = [this] { searchMode = kModeSua; };
  TBSx.onClick = [this] { searchMode = kModeSxep; };
  TBTim.onClick = [this] { searchMode = kModeTim; };

  // A field button: in mode SXEP it switches the order, in mode TIM it goes
  // to the first record (current order) whose field equals the search text.
  struct FieldButton {
    ui::ToolButton *button;
    const char *index;
    int field;
    bool numeric;
  };
  const FieldButton buttons[] = {
      {&TBTimTen, "IDhoten", fTen, false},
      {&TBTimlrd, "IDlrd", fLrd, false},
      {&ToolButton1, "IDsoql", fSoql, true},
      {&TBTimsotam, "IDts", fTs, true},
  };
  for (const FieldButton &b : buttons) {
    b.button->onClick = [this, b] {
      if (searchMode == kModeSxep) {
        cds1.setIndexName(b.index);
      } else if (searchMode == kModeTim && !Etim.text().empty()) {
        const std::string &text = Etim.text();
        const std::string &name = cds1.fieldDef(b.field).name;
        if (b.numeric) {
          int v = 0;
          if (base::readInteger(text, v)) cds1.locate(name, {table::Value(v)});
        } else {
          cds1.locate(name, {table::Value(text)});
        }
      }
    };
  }

  auto findSheetParcel = [this] {
    if (Etim.text().empty() || Etimsoct.text().empty()) return;
    cds1.setIndexName("IDtothua");
    cds1.findKey({table::Value(base::integerOf(Etim.text())), table::Value(base::integerOf(Etimsoct.text()))});
  };
  TBTimthua.onClick = findSheetParcel;
  Etimsoct.onKeyDown = [findSheetParcel](int &key, ui::ShiftState) {
    if (key != ui::VK_RETURN) return;
    key = 0;
    findSheetParcel();
  };
}

}  // namespace land::parcel_register
