// The editor's commands that close it with an action code for the drawing
// host, and the report commands of its menu.
#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_register/TFqlThua.h"

#include "reports/reports.h"

namespace land::parcel_register {

void TFqlThua::wireCommands() {
  // Commands that ask the host to act on the table's labels: nothing on an
  // empty view; some refuse while changes are pending.
  struct Command {
    ui::MenuItem *item;
    int code;
    bool needsNoPending;
  };
  const Command commands[] = {
      {&traveSSnhan, 11, true}, {&KTDT, 12, false},         {&TinhDT, 13, true},
      {&Capnhatmoi, 14, false}, {&KtradlvoiSDL, 22, true},  {&InHskt, 25, true},
      {&vepolylinethua, 26, true},
  };
  for (const Command &c : commands) {
    c.item->onClick = [this, c] {
      if (cds1.isEmpty()) return;
      if (c.needsNoPending && !checkNoPending()) return;
      closeWith(c.code);
    };
  }

  CapnhapAll1.onClick = [this] {
    if (cds1.isEmpty()) return;
    std::string q = "Du lieu cua ban co ";
    base::appendInt(q, cds1.recordCount());
    q.append(" ban muon cap nhat toan bo?");
    if (ui::messageBox(q, {}, ui::MB_YESNO) != ui::ID_YES) return;
    // Every record is to be written anew: clear the change markers.
    detachGrid();
    cds1.setFilter("kt>0");
    cds1.setFiltered(true);
    cds1.first();
    while (!cds1.isEmpty()) {
      cds1.edit();
      cds1.setInt(fKt, 0);
      cds1.post();
    }
    cds1.setFiltered(false);
    changesPending = false;
    attachGrid();
    closeWith(15);
  };

  Huybothaydoi.onClick = [this] {
    if (cds1.isEmpty()) return;
    if (ui::messageBox("Ban muon huy bo toan bo cac thay doi?", {}, ui::MB_YESNO) != ui::ID_YES) return;
    closeWith(21);
  };

  Xoacsdl.onClick = [this] {
    if (changesPending) {
      ui::messageBox(TV3("bạn cần cập nhật hay hủy bỏ các thay đổi trước khi dùng lệnh này"));
      return;
    }
    if (ui::messageBox("Ban that su muon ngung tao co so du lieu?", {}, ui::MB_YESNO) != ui::ID_YES) return;
    cds1.emptyTable();
    closeWith(24, false);
  };

  auto view = [this] {
    return reports::RegisterView{
        cds1,
        [this] { return fullNameOf(cds1); },
        [this] { return locationOf(cds1); },
        [this] { return addressOf(cds1); },
        &save1,
    };
  };
  SavetoExcel1.onClick = [view] { reports::tableCopy(view()); };
  tonghopdt.onClick = [this, view] { reports::areaSummaryText(view(), thdtUnicode.checked); };
  thdtvaoExcel.onClick = [this, view] { reports::areaSummaryExcel(view(), thdtUnicode.checked); };
  Lapbang.onClick = [view] { reports::annexRun(view()); };
  Lapdstheoyeucau.onClick = [view] { reports::chosenColumnList(view()); };
}

}  // namespace land::parcel_register
