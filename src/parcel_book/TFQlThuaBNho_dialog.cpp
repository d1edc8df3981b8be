// The small parcel book dialog: its menu commands and the commands that
// close it with an action code for the drawing host (those it shares with
// the parcel book are BookDialog's).
#include <limits>

#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_book/TFQlThuaBNho.h"
#include "ui/service/dialogs.h"
#include "ui/layout.h"

namespace land::parcel_book {

using namespace land::table;

// Run once per form, since it adds menu items and handlers. Commands that work on the table stay
// in the dialog, while the ones that end it pass closeWith a code, which showDialog hands back to
// its caller.
void TFQlThuaBNho::buildDialog() {
  font = {"VK Sans Serif", 8, false};
  DBGrid1.setDataSource(&DataSource1);
  CB_Font.setCaption("Font ABC");
  CB_Font.setChecked(true);
  CB_Font.onClick = [this] {
    DBGrid1.setFont(CB_Font.checked() ? ui::Font{"VNI-Helve-Condense", 10, false} : ui::Font{"VK Sans Serif", 8, false});
  };
  // Called by hand because the box was ticked before its handler existed; this gives the grid the
  // font that matches the tick from the start.
  CB_Font.onClick();
  BAcad.setCaption("--> Acad");
  BAcad.onClick = [this] { closeWith(2); };
  BOK.setCaption("OK");
  BOK.onClick = [this] { closeWith(1); };
  BCancel.setCaption("Cancel");
  BCancel.cancel = true;
  BCancel.onClick = [this] { closeWith(0); };

  ui::MenuItem &sort = menu_.add("mnSapxep", TV3(" Sắp xếp "), nullptr);
  menu_.add("mnTheoSoql", TV3("Theo số quản lý"), &sort, [this] { cds_qlThuaBNho.setIndexName("IDsoql"); });
  ui::MenuItem &ops = menu_.add("mnChucnang", TV3(" Các chức năng "), nullptr);
  menu_.add("mnDatlaiSoql", TV3("Đặt lại số ql cho toàn bảng"), &ops, [this] { renumber(); });
  menu_.add("mnDatlaiSopc", TV3("Đặt lại số phân chiết cho GT và TL theo dữ liệu trên bảng"), &ops,
            [this] { splitNumbersRoadsCanals(); });
  menu_.add("mnTongSd", TV3("Tính tổng diện tích giao hay sử dụng"), &ops, [this] { areaTotal(Total::Used); });
  menu_.add("mnTongThu", TV3("Tính tổng diện tích thu"), &ops, [this] { areaTotal(Total::TakenBack); });
  menu_.add("mnTongConlai", TV3("Tính tổng diện tích còn lại"), &ops, [this] { areaTotal(Total::Remaining); });
  menu_.add("mnLamtron", TV3("Làm tròn diện tích mới đến m2 (đối với bản đồ cũ)"), &ops, [this] { roundNewAreas(); });
  ui::MenuItem &acad = menu_.add("mnAcad", TV3("Thực hiện trên Acad"), nullptr);
  menu_.add("mnTraveTaphop", TV3("Trả về tập hợp chọn các nhãn thửa có trên bảng dữ liệu"), &acad,
            [this] { cmdSelectLabels(); });
  menu_.add("mnKiemtraDt", TV3("Kiểm tra diện tích các nhãn thửa có trên bảng dữ liệu"), &acad,
            [this] { cmdCheckAreas(); });
  menu_.add("mnTinhlaiDt", TV3("Tính lại diện tích các nhãn thửa có trên bảng dữ liệu"), &acad,
            [this] { cmdMeasureAgain(); });
  menu_.add("mnTinhDtPhanchiet", TV3("Tính diện tích và trừ phần còn lại các nhãn thửa phân chiết"), &acad,
            [this] { cmdSplitRemainder(); });
  menu_.add("mnCapnhat", TV3("Cập nhật toàn bộ các thay đổi vào Acad"), &acad, [this] { cmdUpdateDrawing(); });
  menu_.add("mnHuybo", TV3("Hủy bỏ toàn bộ các thay đổi chưa cập nhật vào Acad"), &acad, [this] { closeWith(18); });
}

// Each showing starts in sheet, old number and split number order with no pending changes,
// whatever sort or flag the last one left behind.
int TFQlThuaBNho::showDialog() {
  cds_qlThuaBNho.setIndexName("IDToSocuSopc");
  changesPending = false;
  actionCode = 0;  // closing by the window frame counts as Cancel
  showModal();
  return actionCode;
}

void TFQlThuaBNho::renumber() {
  // No index is set here, unlike in splitNumbersRoadsCanals, so the numbering works with whatever
  // sort order is current. A result of 0 leaves changesPending as it was.
  counter = numberView(cds_qlThuaBNho, hsbn::Soql, hsbn::kt, 1);
  if (counter > 0) changesPending = true;
}

void TFQlThuaBNho::splitNumbersRoadsCanals() {
  Table &t = cds_qlThuaBNho;
  if (t.isEmpty()) {
    ui::messageBox(noDataText());
    return;
  }
  int n = 0;
  // The upper limit keeps the last number within 16 bits: with 100 records the highest start is
  // 32767 - 99 = 32668, and the last record gets 32767. The empty check above keeps the count
  // minus one from going negative.
  if (!askFirstNumber(TV3("Thay đổi số phân chiết của giao thông và thủy lợi"), "Hay nhap so phan chiet xuat phat >0",
                      std::numeric_limits<int16_t>::max() - (t.recordCount() - 1), n))
    return;
  // Set only after the number is accepted, so a refusal leaves the sort order alone, and before
  // numberView, which walks the view.
  t.setIndexName("IDToLrd");
  numberView(t, hsbn::Sopc, hsbn::kt, n);
  changesPending = true;
}

// Each total counts exactly one loaidt value: 1 for Used, 2 for TakenBack and 4 for Remaining.
// Records of another kind add 0.
double TFQlThuaBNho::areaTotal(Total which) {
  const int kind = which == Total::Used ? 1 : which == Total::TakenBack ? 2 : 4;
  Table &t = cds_qlThuaBNho;
  table::ControlsDetached detach(t);
  double sum = sumView(t, [kind](Table &r) {
    return r.asInt(hsbn::loaidt) == kind ? effectiveArea(r.asDouble(hsbn::dtpl), r.asDouble(hsbn::dtmoi)) : 0.0;
  });
  const char *prefix = which == Total::Used ? "[S:sd] = " : which == Total::TakenBack ? "[S:thu] = " : "[S:con lai] = ";
  // Only the caption is rounded: a sum of 12.34 shows as "[S:sd] = 12.3" while the caller gets
  // 12.34.
  Lghichu.setCaption(prefix + base::formatFixed(sum, 1));
  return sum;
}

void TFQlThuaBNho::roundNewAreas() {
  Table &t = cds_qlThuaBNho;
  t.setIndexName("IDacad");
  // Has to be taken before the rounding, which may turn a small area into 0. It counts records
  // instead of adding areas, so 5 and -5 give 2 and cannot cancel out.
  const bool anyNewArea = sumView(t, [](Table &r) { return r.asDouble(hsbn::dtmoi) != 0 ? 1.0 : 0.0; }) > 0;
  roundNewAreasOf(t, hsbn::dtmoi, hsbn::kt);
  // Set when some record had a new area, even if its value was whole already and did not change.
  if (anyNewArea) changesPending = true;
  // The view ends in this order, not in the one the user had before the command.
  t.setIndexName("IDToSocu");
}

void TFQlThuaBNho::cmdSelectLabels() {
  // With no records the dialog stays open and no action code is given. The cast lets a void method
  // return the call's expression.
  if (cds_qlThuaBNho.isEmpty()) return (void)ui::messageBox(noDataText());
  cds_qlThuaBNho.first();
  closeWith(11);
}

namespace {
// The book grid filling the window; the area note, the font switch and the
// commands at the bottom.
using namespace ui::layout;
Node formLayout() {
  // The grid takes the spare height, and the growing space in the lower row pushes the three
  // buttons to the right edge.
  Node root = col(ctl("DBGrid1", 485, 180).grows().fills(),
                  row(ctl("Lghichu", 120), ctl("CB_Font"), space().grows(), ctl("BAcad"), ctl("BOK"), ctl("BCancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFQlThuaBNho", formLayout(), true);
}  // namespace

}  // namespace land::parcel_book
