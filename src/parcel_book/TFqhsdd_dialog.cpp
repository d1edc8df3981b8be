// The land-use planning dialog: sort orders, renumbering, area totals, the
// text export and the two closing buttons.
#include <algorithm>
#include <limits>

#include "base/file_failure.h"
#include "base/file_io.h"
#include "base/numtext.h"
#include "base/vntext.h"
#include "frame/file_failure.h"
#include "parcel_book/TFqhsdd.h"
#include "parcel_book/book_common.h"
#include "ui/service/dialogs.h"
#include "ui/layout.h"

namespace land::parcel_book {

using namespace land::table;

void TFqhsdd::buildDialog() {
  font = {"VK Sans Serif", 8, false};
  DBGrid1.setDataSource(&DataSource1);
  // The column stays hidden, though the sort menu can still order the records by it.
  DBGrid1.addColumn("Acad").visible = false;
  DBGrid1.addColumn("soql", TV3("Số ql"));
  // Affects the display only; the stored area keeps its decimals, and writeText does its own
  // rounding.
  DBGrid1.addColumn("dt", TV3("Diện tích")).displayFormat = "0.0";
  DBGrid1.addColumn("Maht", TV3("Mã HT"));
  DBGrid1.addColumn("Maqh", TV3("Mã QH"));
  DBGrid1.addColumn("Kyqh", TV3("Kỳ QH"));

  ListBox1.items().assign({
      TV3("LUC :Đất chuyên trồng lúa nước"), TV3("LUK :Đất trồng lúa nước còn lại"), TV3("LUN :Đất trồng lúa nương"),
      TV3("COT :Đất trồng cỏ"), TV3("CON :Đất cỏ tự nhiên có cải tạo"), TV3("BHK :Đất bằng trồng cây hàg năm khác"),
      TV3("NHK :Đất nương rẫy trồng cây hàng năm khác"), TV3("LNC :Đất trồng cây công nghiệp lâu năm"),
      TV3("LNQ :Đất trồng cây ăn quả lâu năm"), TV3("LNK :Đất trồng cây lâu năm khác"),
      TV3("RSN :Đất có rừng tự nhiên sản xuất"), TV3("RST :Đất có rừng trồng sản xuất"),
      TV3("RSK :Đất khoanh nuôi phục hồi rừng sản xuất"), TV3("RSM :Đất trồng rừng sản xuất"),
      TV3("RPN :Đất có rừng tự nhiên phòng hộ"), "RPT:", "RPK", "RPM", "RDN", "RDT", "RDK", "RDM", "TSL", "TSN", "LMU",
      "NKH", "ONT", "ODT", "DTS", "DSN", "QPH", "ANI", "SKK", "SKC", "SKS", "SKX", "DGT", "DTL", "DNT", "DVH", "DYT",
      "DGD", "DTT", "DCH", "LDT", "RAC", "TON", "TIN", "NTD", "SON", "MNC", "CTN", "NTT", "DND", "BCS", "DCS", "NCS",
      "MVT", "MVR", "MVK"});

  BAcad.setCaption("Acad");
  // Both buttons end the dialog with mrOk, so returnCode alone tells them apart. It is set before
  // the modal result so that it is ready when the dialog ends.
  BAcad.onClick = [this] {
    returnCode = 2;
    setModalResult(ui::mrOk);
  };
  BClose.setCaption("Close");
  BClose.onClick = [this] {
    returnCode = 1;
    setModalResult(ui::mrOk);
  };

  ui::MenuItem &sort = menu_.add("mnSapxep", TV3("Sắp xếp"), nullptr);
  struct Order {
    const char *name;
    std::string_view caption;
    const char *index;
  };
  for (const Order &o : {Order{"mnTheoMaht", TV3("Theo mã hiện trạng"), "IDmaht"},
                         Order{"mnTheoMaqh", TV3("Theo mã qui hoạch"), "IDmaqh"},
                         Order{"mnTheoKyqh", TV3("Theo kỳ qui hoạch"), "IDkyqh"},
                         Order{"mnTheoDt", TV3("Theo diện tích"), "IDdt"},
                         Order{"mnTheoSoql", TV3("Theo số quản lý"), "IDsoql"},
                         Order{"mnTheoAcad", TV3("Theo mã Acad"), "IDacad"}}) {
    // The handler runs long after this loop, so it captures its own copy of the name; a reference
    // to o would dangle by then.
    std::string index = o.index;
    menu_.add(o.name, o.caption, &sort, [this, index] { cds_Qhsdd1.setIndexName(index); });
  }
  ui::MenuItem &ops = menu_.add("mnChucnang", TV3("Các chức năng"), nullptr);
  menu_.add("mnDatlaiSoql", TV3("Đặt lại số quản lý"), &ops, [this] { renumber(); });
  menu_.add("mnTongDt", TV3("Tính tổng diện tích"), &ops, [this] { areaTotal(Total::All); });
  menu_.add("mnTongChuaQh", TV3("Tính tổng diện tích hiện trạng chưa qui hoạch"), &ops,
            [this] { areaTotal(Total::Unplanned); });
  menu_.add("mnTongDaQh", TV3("Tính tổng diện tích hiện trạng đã qui hoạch"), &ops,
            [this] { areaTotal(Total::Planned); });
  menu_.add("mnInText", TV3("In dữ liệu có trên bảng ra file text"), &ops, [this] { exportText(); });
  menu_.add("mnLoc", TV3("Lọc và thay thế dữ liệu"), nullptr);
  menu_.add("mnInBieu", TV3("In các biểu mẫu cần thiết"), nullptr);
  menu_.add("mnAcad", TV3("Thực hiện trên Acad"), nullptr);
}

void TFqhsdd::renumber() {
  Table &t = cds_Qhsdd1;
  if (t.isEmpty()) {
    ui::messageBox(TV3("Không có dữ liệu"));
    return;
  }
  int n = 0;
  // The limit keeps the last number from overflowing an int: with 100 records the highest start is
  // 2147483647 - 99 = 2147483548. The empty check above makes the subtracted part at least 0.
  if (!askFirstNumber(TV3("Thay đổi số quản lý, cẩn thận"), "Hay nhap so phan chiet xuat phat >0",
                      std::numeric_limits<int>::max() - (t.recordCount() - 1), n))
    return;
  // Numbers follow the IDacad order whatever sort was chosen, and the view stays in that order
  // afterwards. A refused question returns before this and keeps the user's sort.
  t.setIndexName("IDacad");
  // Later pushes without a number continue above the numbers given here.
  counter = std::max(counter, numberView(t, qh::soql, -1, n));
}

double TFqhsdd::areaTotal(Total which) {
  Table &t = cds_Qhsdd1;
  table::ControlsDetached detach(t);
  // Comparing the two flags serves both partial totals: for Unplanned the left side is false, so a
  // record counts when its Maqh is empty; for Planned it counts when Maqh is filled. The two
  // together therefore add up to All, apart from binary rounding.
  double sum = sumView(t, [which](Table &r) {
    bool planned = !r.text(qh::Maqh).empty();
    bool counted = which == Total::All || (which == Total::Planned) == planned;
    return counted ? r.asDouble(qh::dt) : 0.0;
  });
  const char *prefix = which == Total::All ? "[dt] = " : which == Total::Unplanned ? "[dt 0 qh] = " : "[dt co qh] = ";
  Lghichu.setCaption(prefix + base::formatFixed(sum, 1));
  return sum;
}

// Cancelling the file choice ends the command without writing. Building and writing the text is
// left to writeText, which needs only a path and shows no message itself; its error text is shown
// here.
void TFqhsdd::exportText() {
  ui::FileDialog dlg;
  dlg.title = std::string(TV3("Save ra file text, phần mở rộng (txt)"));
  dlg.filter = "(File dang text *.txt)|*.txt";
  dlg.defaultExt = "txt";
  dlg.overwritePrompt = true;
  if (!ui::saveDialog(dlg)) return;
  std::string error;
  if (!writeText(dlg.fileName, &error)) frame::showFileFailure(base::FileAccess::Write, dlg.fileName, error);
}

// Writes one line per record of the current view, in the current sort order and without a heading:
// current code, planned code and area, split by tabs. Codes LUC and ONT with area 125.34 give LUC,
// tab, ONT, tab, 125.3. An empty Maqh still keeps its tab, so the area stays in the third column.
// An empty view gives an empty text.
bool TFqhsdd::writeText(const std::string &path, std::string *error) {
  Table &t = cds_Qhsdd1;
  table::ControlsDetached detach(t);
  // Taken before the walk, which leaves the cursor behind the last record.
  Bookmark here = t.bookmark();
  std::string out;
  for (t.first(); !t.eof(); t.next()) {
    out += t.text(qh::Maht);
    out += '\t';
    out += t.text(qh::Maqh);
    out += '\t';
    base::appendFixed(out, t.asDouble(qh::dt), 1);
    out += "\r\n";
  }
  // The cursor goes back before the file is written, so the user's place is kept even when the
  // write fails. The bookmark is tested first because there may have been no current record to
  // mark.
  if (here.valid()) t.gotoBookmark(here);
  return base::writeFileAtomic(path, out, error);
}

namespace {
// The planning grid filling the window with the land-use codes beside it for
// reference; the area note and the closing buttons at the bottom.
using namespace ui::layout;
Node formLayout() {
  // The grid takes the spare width and the code list keeps its own, while both use the full height
  // above the button row.
  Node root = col(row(ctl("DBGrid1", 260, 180).grows().fills(),
                      col(text(TV3("Mã loại đất")), ctl("ListBox1", 170, 0).grows().fills()).spaced(3).fills())
                      .spaced(kGroupGap)
                      .grows(),
                  row(ctl("Lghichu", 120), space().grows(), ctl("BAcad"), ctl("BClose")));
  return root;
}
// Registered during static initialisation; the constant exists only to make that call run, hence
// maybe_unused.
[[maybe_unused]] const bool g_layout = registerLayout("TFqhsdd", formLayout(), true);
}  // namespace

}  // namespace land::parcel_book
