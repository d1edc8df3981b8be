// TFsymbol: the built-in symbols, their pictures and the dialog's handlers.
#include "catalogs/TFsymbol.h"

#include "base/numtext.h"
#include "base/vntext.h"
#include "ui/layout.h"

namespace land::catalogs {
namespace {

// Offers a fixed set of map symbols as pictures and keeps an editable table that maps each
// symbol's code to a drawing block. The constructor fills the picture list and the table from one
// array, then attaches the handlers. Selecting a picture takes the code from its caption and moves
// the table to that code's row, so the caption text is the link between the two. Block names are
// looked up in the table, not in the array, so edits made in the grid count until the defaults are
// filled in again.
struct BuiltinSymbol {
  const char *code;
  std::string_view caption;  // TCVN3
  const char *block;
};

// The order matters: a row's position is also its picture number and decides its ink colour. Each
// caption must start with its own code followed by a blank, or the lookup from picture to table
// row fails.
const BuiltinSymbol kSymbols[] = {
    {"1", TV3("1 Điểm thiên văn"), "Diem_tv"},
    {"2", TV3("2 Điểm toạ độ nhà nước"), "m_xy_cs"},
    {"4", TV3("4 Điểm tọa độ địa chính"), "m_xy_dc"},
    {"5", TV3("5 Điểm độ cao nhà nước"), "m_z_cs"},
    {"6", TV3("6 Điểm độ cao kỹ thuật"), "m_z_kt"},
    {"7", TV3("7 Điểm khống chế đo vẽ"), "m_xy_kv"},
    {"8", TV3("8 Điểm mốc ranh"), "Truranh"},
    {"27", TV3("27 Kiến trúc dạng tháp cổ"), "Thap"},
    {"28", TV3("28 Tượng đài, bia kỷ niệm "), "Tuongdai"},
    {"29", TV3("29 Lăng tẩm, nhà mồ"), "Lang"},
    {"30", TV3("30 Mộ xây độc lập"), "mo1"},
    {"32", TV3("32 Cụm nhỏ mồ mã"), "Nd_nho"},
    {"37", TV3("37 Chòi cao, tháp cao"), "Choi"},
    {"38", TV3("38 Bệnh viện, trạm xá"), "Benhvien"},
    {"39", TV3("39 Trường học"), "Trhoc"},
    {"40", TV3("40 Nhà thờ"), "Nhatho"},
    {"42", TV3("42 Đình, chùa, đền, miếu"), "Chua"},
    {"44", TV3("44 Nhà máy có ống khói"), "Ongkhoi"},
    {"47", TV3("47 Trạm thủy điện"), "Thuydien"},
    {"67", TV3("67 Trạm biến thế"), "Bienthe"},
    {"68", TV3("68 Đài phát thanh, TH"), "Daiptth"},
    {"69", TV3("69 Trạm bưu điện"), "Buudien"},
    {"70", TV3("70 Trạm Điện thoại CC"), "Dtcc"},
    {"73", TV3("73 Đài phun nước"), "Phunnuoc"},
    {"77a", TV3("77a Lò nung, sấy"), "lonung1"},
    {"80", TV3("80 Trạm tiếp xăng dầu"), "Tramxang"},
    {"81a", TV3("81a Bể chứa xăng lộ thiên"), "Bexang1"},
    {"81b", TV3("81b Bể chứa xăng ngầm"), "Bexang2"},
};

}  // namespace

TFsymbol::TFsymbol()
    : Form("TFsymbol", TV3("Các ký hiệu địa chính")),
      cds_Kh("cds_Kh", {table::stringField("ms", 4).label(std::string(TV3("Mã số"))),
                        table::stringField("block", 30).label(std::string(TV3("Tên block")))}),
      ImageList1(symbolPictures()) {
  addTable("cds_Kh", cds_Kh);
  cds_Kh.addIndex("IDms", "ms");
  DBGrid1.setDataSource(&DS1);
  DBNavigator1.setDataSource(&DS1);
  DBGrid1.addColumn("ms", TV3("Mã số"));
  DBGrid1.addColumn("block", TV3("Tên block"));

  lv1.imageList = "ImageList1";
  for (std::size_t i = 0; i < std::size(kSymbols); ++i) lv1.addItem(kSymbols[i].caption, static_cast<int>(i));

  rgtlcao.setCaption(TV3(" Cách xác định tỷ lệ thu phóng độ cao ký hiệu "));
  rgtlcao.items().assign({TV3("Do chương trình điều khiển"), TV3("Xác định và theo tỷ lệ"),
                          TV3("Xác định và không theo tỷ lệ")});
  // Choice 0 needs no typed factor, so the edit starts disabled here; the click handler that
  // otherwise keeps the two in step is attached only further down.
  rgtlcao.setItemIndex(0);
  Etlcao.setText("1.0");
  Etlcao.setEnabled(false);
  rg1.setCaption(TV3(" Mã số và tên block "));
  rg1.items().assign({TV3("Mặc định"), TV3("Mở file lần làm việc cuối")});
  rg1.setItemIndex(0);
  OK.modalResult = ui::mrOk;
  OK.isDefault = true;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;

  fillDefaults();

  onShow = [this] { setActiveControl(&lv1); };
  lv1.onClick = [this] { onPicture(); };
  lv1.onKeyDown = [this](int &, ui::ShiftState) { onPicture(); };
  rgtlcao.onClick = [this] {
    // No choice (-1) is treated like choice 0. Choices 1 and 2 both need a factor, so they open
    // the edit and move the user into it.
    if (rgtlcao.itemIndex() <= 0) {
      Etlcao.setEnabled(false);
    } else {
      Etlcao.setEnabled(true);
      Etlcao.setFocus();
    }
  };
  Etlcao.onExit = [this] { onHeightExit(); };
  // "Mở file lần làm việc cuối" loads nothing: no file of the table exists.
  rg1.onClick = [this] {
    // Going back to choice 0 discards whatever was edited in the grid; choice 1 leaves the rows as
    // they are.
    if (rg1.itemIndex() == 0) fillDefaults();
  };
}

void TFsymbol::fillDefaults() {
  // Emptying first keeps a repeated call from adding every code a second time.
  cds_Kh.emptyTable();
  for (const BuiltinSymbol &s : kSymbols) cds_Kh.appendRecord({s.code, s.block});
  cds_Kh.first();
}

bool TFsymbol::selectedCode(std::string &code) const {
  int i = lv1.itemIndex();
  if (i < 0 || i >= static_cast<int>(lv1.items.size())) return false;
  const std::string &caption = lv1.items[static_cast<std::size_t>(i)].caption;
  // "77a Lò nung, sấy" gives "77a". A caption without a blank would be returned whole, since find
  // then yields npos.
  code = caption.substr(0, caption.find(' '));
  return true;
}

// Also moves the table's current record and leaves IDms as the active index, which the grid on the
// same table shares. When the code is missing, block keeps its earlier value.
bool TFsymbol::blockOf(const std::string &code, std::string &block) {
  cds_Kh.setIndexName("IDms");
  if (!cds_Kh.findKey({code})) return false;
  block = cds_Kh.asString("block");
  return true;
}

void TFsymbol::onPicture() {
  std::string code;
  if (!selectedCode(code)) return;
  cds_Kh.setIndexName("IDms");
  // The result is ignored: a code deleted from the table simply has no row to show.
  cds_Kh.findKey({code});
}

void TFsymbol::onHeightExit() {
  // Text that is not a number falls back to 0 and is refused just like a typed 0; negative factors
  // pass.
  if (base::numberOr(Etlcao.text(), 0) != 0) return;
  ui::messageBox(TV3("Tỷ lệ độ cao ký hiệu phải khác 0"), caption(), ui::MB_OK);
  Etlcao.setFocus();
}

namespace {
// The pictures beside the symbol table with its navigator, both growing with
// the window; the height scaling and the table source under them.
using namespace ui::layout;
Node formLayout() {
  Node root = col(row(ctl("lv1", 300, 190).grows().fills(),
                      col(ctl("DBGrid1", 150, 150).grows().fills(), ctl("DBNavigator1").fills()).fills())
                      .grows(),
                  row(ctl("rgtlcao").fills(), ctl("rg1").fills(),
                      col(row(text(TV3("Tỷ lệ thu phóng :"), 68), ctl("Etlcao", 40)).spaced(3),
                          row(text(TV3("Tỷ lệ bản đồ :"), 68), ctl("Etlbd", 50)).spaced(3)))
                      .spaced(kGroupGap),
                  buttons(ctl("OK"), ctl("Cancel")))
                  .spaced(kGroupGap);
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFsymbol", formLayout(), true);

// Survey control points and boundary marks in red, as on the map; the rest in black.
std::uint32_t symbolInk(std::size_t i) { return i < 7 ? 0xC00000u : 0x202020u; }
// Ink goes by list position: index 6 (code 8) is the last red one, index 7 (code 27) the first
// dark one. Inserting a symbol near the top shifts that limit.
[[maybe_unused]] const bool g_images =
    ui::registerImageList("TFsymbol", "ImageList1", [] { return imageListOf(symbolPictures(), symbolInk); });
}  // namespace

}  // namespace land::catalogs
