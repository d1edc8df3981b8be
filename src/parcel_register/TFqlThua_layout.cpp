// The parcel editor's layout: the tool bar and the view switches on top, the
// parcel grid (and the sheet area grid beside it) filling the window, the
// navigator with the note, the 14 data boxes under their labels, the choice
// groups, and the commands with the commit buttons at the bottom right.
#include "base/vntext.h"
#include "parcel_register/editor.h"
#include "ui/layout.h"

namespace land::parcel_register {

using namespace ui::layout;

namespace {

Node formLayout() {
  Node root = col(
      row(box("ToolBar1",
              row(ctl("TbCn"), ctl("TBSx"), ctl("TBTim"), space(6), ctl("TBTimTen"), ctl("TBTimlrd"),
                  ctl("ToolButton1"), ctl("TBTimsotam"), ctl("Etim", 60), ctl("TBTimthua"), ctl("Etimsoct", 40))
                  .spaced(2)),
          space().grows(), ctl("CB1"), ctl("CBMaABC"), ctl("cb_viettacGc"))
          .spaced(7),
      row(ctl("DBGrid1", 420, 110).grows().fills(), ctl("DBGrid2", 200, 0).fills().collapses()).grows(),
      row(ctl("DBNavigator1"), ctl("lgc", 220), ctl("Lsotam", 20).collapses(), ctl("Lthua", 20).collapses()).spaced(7),
      row(field(TV3("Số tạm"), ctl("ESotam", 40)), field(TV3("Tờ"), ctl("Ets", 30)),
          field(TV3("Thửa"), ctl("ESoct", 35)), field(TV3("Diện tích"), ctl("Edt", 50)),
          field(TV3("Loại RĐ"), ctl("Elrd", 55)), field(TV3("Kiến trúc"), ctl("Elkt", 40)),
          field(TV3("Họ lót"), ctl("Eholot", 90)).grows(), field(TV3("Tên"), ctl("Eten", 60))),
      row(field(TV3("Số nhà"), ctl("esn", 45)), field(TV3("Đường"), ctl("Edg", 90)),
          field(TV3("Khu phố"), ctl("Eto", 60)), field(TV3("Phường, xã"), ctl("Ekp", 90)),
          field(TV3("Địa chỉ"), ctl("Ediachi", 110)).grows(), field(TV3("Ghi chú"), ctl("Eghichu", 100))),
      row(ctl("RG_dtsd"), ctl("RG_DXD"), ctl("RG_DTL"), ctl("RG_sx")).spaced(kGroupGap),
      row(ctl("BChon"), ctl("Tangthua"), ctl("Etangthua", 30), ctl("cb_cntx").collapses(), space().grows(), ctl("BCN"),
          ctl("BOK"), ctl("BCancel")));
  return root;
}

}  // namespace

bool registerEditorLayout() {
  static const bool done = registerLayout("TFqlThua", formLayout(), true);
  return done;
}

}  // namespace land::parcel_register
