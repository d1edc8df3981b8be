// TFQlDiem: tables and indexes, the dialog "Tải lại điểm" and its menu.
#include "survey/TFQlDiem.h"

#include "base/vntext.h"
#include "frame/forms.h"
#include "survey/common.h"
#include "ui/layout.h"

namespace land::survey {

using namespace land::table;

namespace {
// Sets up the point reload form: six tables with their indexes, two grids, an error list and a
// menu. The constructor defines the indexes, then wires the buttons and the menu, whose sorting
// commands pick indexes by name. start clears the reload data for a new run and chooses the
// opening text of the error list. The grids get their tables only through showGrids. A closing
// button leaves its code in result, where it stays after the dialog has gone.
frame::FormRef<TFQlDiem> g_form(frame::Slot::QlDiem, 0, [](TFQlDiem &f) {
  f.cds3.emptyTable();
  f.CDS2.emptyTable();
  f.CDS_Canh.emptyTable();
  f.CDS_Diem.emptyTable();
  f.CDS_Khulinetrung.emptyTable();
});

// The error list's design text, and the header that mode 1 writes.
constexpr std::string_view kHeader[] = {
    TV3("Đây là bảng báo lỗi các điểm và đỉnh bị sai. Tọa độ đuược xác định với đơn vị cm"),
    TV3("Các điểm bị sai là các điểm có trên bản vẽ nhưng không tìm đuược hoặc không tính đưuợc tọa độ mới"),
    TV3("Các line không nối vào điểm hoặc nối không chính xác đều dẫn đến các đỉnh bị sai."),
    TV3("Các điểm không có hoặc không tính đuược tọa độ mới sẽ không chuyển đổi"),
    TV3("Nếu trên bảng này không báo lỗi thì việc chuyển đổi sẽ thành công 100%"),
};
}  // namespace

TFQlDiem &qlDiemForm() { return g_form.ensure(); }
TFQlDiem *qlDiemFormIfAny() { return g_form.get(); }

// Members are built in the order of the header, not of this list, so Sapxep1 and Chucnangkhac1
// must stay declared above the items that name them as parent. The fields of each table must keep
// the order of the field number enums: in CDS2, soql is 0, x is 1 and y is 2.
TFQlDiem::TFQlDiem()
    : Form("TFQlDiem", TV3("Tải lại điểm")),
      CDS2("CDS2", {int32Field("soql"), doubleField("x"), doubleField("y")}),
      cds3("cds3", {int32Field("soql"), stringField("hand", 6)}),
      CDS_Canh("CDS_Canh", {stringField("hand", 7), doubleField("S1"), doubleField("S2"), doubleField("SosanhS1S2")}),
      CDS_Diem("CDS_Diem", {stringField("sh1", 15), doubleField("x1"), doubleField("y1"), doubleField("x2"),
                            doubleField("y2"), doubleField("dxy"), int32Field("loai"), stringField("hand", 7)}),
      CDS_Khulinetrung("CDS_Khulinetrung", {doubleField("X1"), doubleField("Y1"), doubleField("X2"), doubleField("Y2")}),
      cds_qldiemdh("cds_qldiemdh", {stringField("acad", 10), int32Field("shdiem")}),
      Label1(*this, "Label1", TV3("Thông tin về line")),
      Label2(*this, "Label2", TV3("Thông tin về điểm")),
      Label3(*this, "Label3", TV3("Bảng thông báo lỗi")),
      cb1(*this, "cb1", TV3("Hiển thị dữ liệu")),
      Button1(*this, "Button1", TV3("Tìm điểm")),
      BOk(*this, "BOk", TV3("Thực hiện chuyển đổi")),
      BDd(*this, "BDd", TV3("Đánh dấu điểm lỗi")),
      XoaDL(*this, "XoaDL", TV3("Xóa dữ liệu và thoát")),
      BCl(*this, "BCl", TV3("Thoát")),
      Sapxep1(*this, "Sapxep1", TV3("Sắp xếp")),
      Theosaisocanh1(*this, "Theosaisocanh1", TV3("Theo sai số cạnh"), &Sapxep1),
      Theosohieudiem1(*this, "Theosohieudiem1", TV3("Theo số hiệu điểm"), &Sapxep1),
      Theotoadocu1(*this, "Theotoadocu1", TV3("Theo tọa độ cũ"), &Sapxep1),
      Theotoadomoi1(*this, "Theotoadomoi1", TV3("Theo tọa độ mới"), &Sapxep1),
      Theosaisodiem1(*this, "Theosaisodiem1", TV3("Theo sai số điểm"), &Sapxep1),
      Theocapdiem1(*this, "Theocapdiem1", TV3("Theo cấp (loại) điểm"), &Sapxep1),
      Tinhsaisodiem1(*this, "Tinhsaisodiem1", TV3("Tính sai số điểm")),
      Chucnangkhac1(*this, "Chucnangkhac1", TV3("Chức năng khác")),
      Savebangtoado1(*this, "Savebangtoado1", TV3("Save bảng tọa độ vào file"), &Chucnangkhac1),
      Doclaifile1(*this, "Doclaifile1", TV3("Đọc lại file vào bảng tọa độ"), &Chucnangkhac1),
      Saverafiletext1(*this, "Saverafiletext1", TV3("Save ra file text"), &Chucnangkhac1),
      Doidonvi1(*this, "Doidonvi1", TV3("Đổi đơn vị tọa độ ra cm"), &Chucnangkhac1) {
  for (auto &[name, t] : std::initializer_list<std::pair<const char *, Table *>>{
           {"CDS2", &CDS2}, {"cds3", &cds3}, {"CDS_Canh", &CDS_Canh}, {"CDS_Diem", &CDS_Diem},
           {"CDS_Khulinetrung", &CDS_Khulinetrung}, {"cds_qldiemdh", &cds_qldiemdh}})
    addTable(name, *t);

  // Each index is selected right after it is defined, so the last one of
  // each table stays selected.
  auto define = [](Table &t, const char *name, const char *fields) {
    t.addIndex(name, fields);
    t.setIndexName(name);
  };
  // The table declares these fields as x and y, so the index relies on names being matched without
  // regard to case.
  define(CDS2, "IDXY", "X;Y");
  define(cds3, "IDSOQL", "SOQL");
  definePointIndexes();
  define(CDS_Canh, "IDhand", "hand");
  define(CDS_Canh, "IDsaiso", "SosanhS1S2");
  define(CDS_Khulinetrung, "IDX1Y1X2Y2", "X1;Y1;X2;Y2");
  define(cds_qldiemdh, "IDshdiem", "shdiem");

  for (std::string_view line : kHeader) RE_baoloi.lines().add(line);
  buildDialog();
  buildMenu();

  SaveDialog1.filter = "File dang nhi phan (*.cds)|*.cds";
  SaveDialog1.defaultExt = "cds";
  OpenDialog1.filter = SaveDialog1.filter;
  OpenDialog1.defaultExt = "cds";

  emptyReloadTables();
  CDS_Khulinetrung.emptyTable();
  vertexCounter = 0;
  // Also takes away the kHeader lines added above: a new form has an empty list until start or
  // addError fills it.
  clearErrors();
}

// The five indexes of the point table, in this order; "IDX1Y1" stays selected.
void TFQlDiem::definePointIndexes() {
  // IDX1Y1 must stay last, since each index is selected as it is added. The menu commands use
  // these names as plain strings, so a rename has to be made there too.
  static const IndexDef defs[] = {{"IDSH1", "SH1"},   {"IDX2Y2", "X2;Y2"}, {"IDloai", "loai"},
                                  {"IDdxy", "dxy"},   {"IDX1Y1", "X1;Y1"}};
  for (const IndexDef &d : defs) {
    CDS_Diem.addIndex(d);  // an existing index of the name is replaced
    CDS_Diem.setIndexName(d.name);
  }
}

// Leaves CDS_Khulinetrung alone, so its records outlast start; the constructor and the callback of
// g_form empty it themselves.
void TFQlDiem::emptyReloadTables() {
  CDS2.emptyTable();
  cds3.emptyTable();
  CDS_Diem.emptyTable();
  CDS_Canh.emptyTable();
  cds_qldiemdh.emptyTable();
}

void TFQlDiem::start(int newMode) {
  mode = newMode;
  // A negative mode is only stored: tables, vertex numbers and error list stay as they were.
  if (newMode < 0) return;
  emptyReloadTables();
  vertexCounter = 0;
  clearErrors();
  // Mode 1 opens the list with the whole header, mode 2 with a single note; other modes, 0 among
  // them, leave it empty.
  if (newMode == 1)
    for (std::string_view line : kHeader) addError(line);
  else if (newMode == 2)
    addError(TV3("Chương trình chỉ báo lỗi cụ thể khi bạn tải lại tọa độ tòan bản vẽ"));
}

void TFQlDiem::addError(std::string_view text) { RE_baoloi.lines().add(text); }

void TFQlDiem::clearErrors() { RE_baoloi.clear(); }

void TFQlDiem::buildDialog() {
  RE_baoloi.readOnly = true;
  // The grid is tied to the data source only and gets its rows once showGrids gives ds1 a table.
  // The column names must be fields of CDS_Canh, the table set there.
  DBGrid3.setDataSource(&ds1);
  DBGrid3.readOnly = true;
  DBGrid3.addColumn("hand", "Line");
  DBGrid3.addColumn("S1", TV3("S cũ"));
  DBGrid3.addColumn("S2", TV3("S mới"));
  DBGrid3.addColumn("SosanhS1S2", TV3("Sai số"));
  DBGrid1.setDataSource(&ds4);
  DBGrid1.readOnly = true;
  DBGrid1.addColumn("sh1", TV3("Tên điểm"));
  for (auto [field, title] : {std::pair{"x1", TV3("X cũ")}, std::pair{"y1", TV3("Y cũ")}, std::pair{"x2", TV3("X mới")},
                               std::pair{"y2", TV3("Y mới")}})
    DBGrid1.addColumn(field, title).width = 85;
  DBGrid1.addColumn("dxy", TV3("Sai số"));
  DBGrid1.addColumn("loai", TV3("Loại"));

  cb1.onClick = [this] { showGrids(cb1.checked()); };
  Button1.onClick = [this] { findNumber(Edit1.text()); };
  Edit1.onKeyDown = [this](int &key, ui::ShiftState) {
    if (key == ui::VK_RETURN) findNumber(Edit1.text());
  };
  // result keeps the code for the host. Code 0 goes out as mrCancel because a modal result of zero
  // conventionally means that the dialog stays open; 1 and 2 go out unchanged.
  auto closeWith = [this](int r) {
    result = r;
    setModalResult(r == 0 ? ui::mrCancel : r);
  };
  // closeWith is a local, so the handlers capture it by value; a reference would dangle once
  // buildDialog returns.
  BOk.onClick = [closeWith] { closeWith(1); };
  BDd.onClick = [closeWith] { closeWith(2); };
  // Ends with the same code as BCl, 0, but empties four tables first. CDS_Khulinetrung and
  // cds_qldiemdh keep their records.
  XoaDL.onClick = [this, closeWith] {
    cds3.emptyTable();
    CDS2.emptyTable();
    CDS_Canh.emptyTable();
    CDS_Diem.emptyTable();
    closeWith(0);
  };
  BCl.onClick = [closeWith] { closeWith(0); };
}

void TFQlDiem::buildMenu() {
  // Unlike the other sorting commands, this one also moves the current record, to the last one in
  // the order of the length error.
  Theosaisocanh1.onClick = [this] {
    CDS_Canh.setIndexName("IDsaiso");
    CDS_Canh.last();
  };
  Theosohieudiem1.onClick = [this] { CDS_Diem.setIndexName("IDSH1"); };
  Theotoadocu1.onClick = [this] { CDS_Diem.setIndexName("IDX1Y1"); };
  Theotoadomoi1.onClick = [this] { CDS_Diem.setIndexName("IDX2Y2"); };
  Theosaisodiem1.onClick = [this] { CDS_Diem.setIndexName("IDdxy"); };
  Theocapdiem1.onClick = [this] { CDS_Diem.setIndexName("IDloai"); };
  Tinhsaisodiem1.onClick = [this] { computeDisplacements(); };
  Savebangtoado1.onClick = [this] { saveTable(); };
  Doclaifile1.onClick = [this] { reloadTable(); };
  Saverafiletext1.onClick = [this] { exportText(); };
  Doidonvi1.onClick = [this] { roundToCentimetres(); };
}

// A null table detaches the grid but leaves the records in place, so hiding the data loses
// nothing.
void TFQlDiem::showGrids(bool on) {
  ds1.setTable(on ? &CDS_Canh : nullptr);
  ds4.setTable(on ? &CDS_Diem : nullptr);
}

namespace {
// The lines and the points side by side under their headings, the error list
// under them; the search and the grids' switch at the bottom left, the
// commands that close the dialog at the bottom right (the host hides some).
using namespace ui::layout;
// Controls are found by the name strings they were constructed with, so a rename in the
// constructor must be repeated here.
Node formLayout() {
  Node root = col(row(col(ctl("Label1"), ctl("DBGrid3", 185, 110).grows().fills()).spaced(3).grows(2).fills(),
                      col(ctl("Label2"), ctl("DBGrid1", 360, 110).grows().fills()).spaced(3).grows(3).fills())
                      .spaced(kGroupGap)
                      .grows(2),
                  col(ctl("Label3"), ctl("RE_baoloi", 0, 70).grows().fills()).spaced(3).grows(),
                  row(ctl("cb1"), space(3), ctl("Edit1", 60), ctl("Button1"), space().grows(), ctl("BOk").collapses(),
                      ctl("BDd").collapses(), ctl("XoaDL"), ctl("BCl")));
  return root;
}
// Exists for its initializer, which registers the layout during static initialization. Nothing
// reads the value, hence maybe_unused. The first argument must be the name that the constructor
// passes to Form.
[[maybe_unused]] const bool g_layout = registerLayout("TFQlDiem", formLayout(), true);
}  // namespace

}  // namespace land::survey
