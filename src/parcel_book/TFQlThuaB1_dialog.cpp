// The parcel book dialog: its controls, showing and closing, and the
// commands that close it with an action code for the drawing host (those it
// shares with the small parcel book are BookDialog's).
#include "base/vntext.h"
#include "parcel_book/TFQlThuaB1.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

using namespace land::table;

namespace {

std::string_view M3() { return TV3("Dữ liệu có thay đổi, mời bạn chọn chức năng\nCập nhật toàn bộ các thay đổi vào Acad"); }

}  // namespace

void TFQlThuaB1::buildDialog() {
  font = {"VK Sans Serif", 8, false};
  cds_dvhc.defineFields({int32Field("MaDvhc"), stringField("Px", 30), stringField("Qh", 30), stringField("Tt", 30)});
  addTable("cds_dvhc", cds_dvhc);

  DBG1.setDataSource(&DS1);
  struct Col {
    const char *field;
    std::string_view title;
  };
  for (const Col &c : {Col{"Acad", "Hand"}, Col{"Soql", TV3("Số ql")}, Col{"loaibd", TV3("Loại bđ")},
                       Col{"Khu", "Khu"}, Col{"Soto", TV3("Tờ")}, Col{"socu", TV3("Số cũ")},
                       Col{"Sopc", TV3("Số pc")}, Col{"Soct", TV3("Số ct")}, Col{"Dtpl", TV3("DT plý")},
                       Col{"Dtmoi", TV3("DT mới")}, Col{"Loaidt", TV3("Loại dt")}, Col{"Lrd", TV3("Loại rđ")},
                       Col{"Kt", "Kt"}, Col{"PX", "Phg"}, Col{"QH", TV3("Quận")}, Col{"TT", "TP"}})
    DBG1.addColumn(c.field, c.title);
  // These positions follow the addColumn order above, not the hsb enum: 0 is Acad, 2 is loaibd (15
  // in hsb), 10 is Loaidt and 12 is Kt. Inserting or moving a column in that list means
  // renumbering all four.
  DBG1.columns[0].visible = false;
  DBG1.columns[12].visible = false;
  DBG1.columns[2].pickList.assign({"2008", "2007", "2006", "2005", "2004", "2003", "2002", "2001", "2000", "02", "299",
                                   "Moi", "Cu"});
  // The five kinds that Label2 explains; areaTotal and writeAreaBook branch on these same numbers.
  DBG1.columns[10].pickList.assign({"0", "1", "2", "3", "4"});
  DBG1.onDblClick = [this] { takeCellText(); };

  DBGrid2.setDataSource(&DS2);
  for (const Col &c : {Col{"Khu", "Khu"}, Col{"Madvhc", TV3("Đvhc")}, Col{"soto", TV3("Tờ")},
                       Col{"dtcong", TV3("Dt cộng")}, Col{"dtbao", "DT bao"}, Col{"dttru", TV3("Hiệu")}})
    DBGrid2.addColumn(c.field, c.title);

  DBGrid1.setDataSource(&DS3);
  for (const Col &c : {Col{"MaDvhc", TV3("Mã PX")}, Col{"Px", TV3("Phường-Xã")}, Col{"Qh", TV3("Quận-Huyện")},
                       Col{"Tt", TV3("Tỉnh-TP")}})
    DBGrid1.addColumn(c.field, c.title);
  DBGrid1.setEnabled(false);

  Label2.setCaption(TV3("Ghi chú về Loại dt : (Chưa xđ = 0; Xin sd, giao = 1; Thu hồi = 2; Giao và thu hồi = 3; Còn lại = 4)"));
  Label1.setCaption(TV3("Tìm kiếm theo [Tờ,số cũ] :"));
  // One handler serves both search boxes, so Enter in either of them searches with the sheet and
  // the old number together.
  auto enterSearches = [this](int &key, ui::ShiftState) {
    if (key == ui::VK_RETURN) search();
  };
  ETimTo.onKeyDown = enterSearches;
  ETimsocu.onKeyDown = enterSearches;

  cb_congtru.setCaption(TV3("Cộng và trừ"));
  cb_congtru.setChecked(true);
  cb_congtru.setEnabled(false);
  cb_congtru.onClick = [this] { E_congtru.setEnabled(cb_congtru.checked()); };
  E_congtru.onKeyDown = [this](int &key, ui::ShiftState) {
    if (key == ui::VK_RETURN) calculate();
  };

  cb_font.setCaption("Font Vni.");
  cb_font.onClick = [this] { switchFont(); };
  // Called once by hand so that the dialog starts in the state that the not yet clicked cb_font
  // stands for.
  switchFont();

  Button1.setCaption("Close");
  Button1.onClick = [this] { cmdClose(1); };
  Button3.setCaption("Acad");
  Button3.onClick = [this] { cmdClose(2); };
  Button2.setCaption("Cancel");
  // Button2 is hidden but still carries the dialog's cancel role; its handler closes with code 0
  // and skips the pending-changes test that cmdClose makes.
  Button2.cancel = true;
  Button2.setVisible(false);
  Button2.onClick = [this] { closeWith(0); };

  buildMenu();
}

// Resets the state left by an earlier showing, runs the dialog modally and returns the code that a
// command stored through closeWith.
int TFQlThuaB1::showDialog() {
  cds_qlthuaB.setIndexName("IDKhuPxToSocuSopc");
  changesPending = false;
  // Closing by the window frame runs no command: it counts as Cancel.
  actionCode = 0;
  // From here on a post of cds_qlthuaB marks its record and switches changesPending on, so the
  // pending flag is cleared before this line.
  editing = true;
  cellEdit = false;
  showRowCount();
  // Clears the flag on every way out, an exception from showModal included. If it stayed on, posts
  // made by host calls after the dialog would count as user edits.
  struct EditingOff {
    bool &flag;
    ~EditingOff() { flag = false; }
  } off{editing};
  showModal();
  return actionCode;
}

// With an empty table the requested code is replaced by 0, since there is nothing for the host to
// act on. With changes pending the dialog stays open after the message, so codes 1 and 2 reach the
// host only when none are waiting.
void TFQlThuaB1::cmdClose(int code) {
  if (cds_qlthuaB.isEmpty()) return closeWith(0);
  if (changesPending) {
    ui::messageBox(M3());
    return;
  }
  closeWith(code);
}

void TFQlThuaB1::cmdSelectLabels() {
  if (cds_qlthuaB.isEmpty()) return (void)ui::messageBox(noDataText());
  if (changesPending) return (void)ui::messageBox(updateFirstText());
  // The cursor is left on the first record in view, in the current order and filter, before the
  // host gets its code.
  cds_qlthuaB.first();
  closeWith(11);
}

void TFQlThuaB1::cmdWriteNumbers() {
  if (cds_qlthuaB.isEmpty()) return (void)ui::messageBox(noDataText());
  cds_qlthuaB.first();
  closeWith(16);
}

void TFQlThuaB1::cmdAreaIndexTable() {
  if (cds_qlthuaB.isEmpty()) return (void)ui::messageBox(noDataText());
  if (changesPending) return (void)ui::messageBox(updateFirstText());
  // Only Cancel stops here. The user is asked because zero padding and sort order are taken as
  // they stand and nothing here sets them.
  if (ui::messageBox(TV3("Bạn phải chủ động chọn chức năng thêm số 0 vào trước số thửa\nvà chọn kiểu sắp xếp phù "
                         "hợp khi xuất ra bảng Chỉ dẫn diện tích?"),
                     {}, ui::MB_OKCANCEL) == ui::ID_CANCEL)
    return;
  cds_qlthuaB.first();
  closeWith(19);
}

// Closes at once, with changes pending or not. Nothing is restored here: code 18 only tells the
// caller what was chosen.
void TFQlThuaB1::cmdDiscardChanges() { closeWith(18); }

void TFQlThuaB1::clearFilter() {
  // Drops conditions added by operations too, such as the khu>0 of zeroPadding, so the row count
  // has to be shown anew.
  cds_qlthuaB.setFilter("");
  cds_qlthuaB.setFiltered(false);
  showRowCount();
}

}  // namespace land::parcel_book
