// The parcel register's form: controls, captions, built-in lists, the
// library-wide reference, and the helpers the editor's commands share.
#include "parcel_register/TFqlThua.h"

#include <utility>
#include <vector>

#include "base/numtext.h"
#include "base/vntext.h"
#include "frame/forms.h"
#include "parcel_register/companions.h"
#include "parcel_register/editor.h"

namespace land::parcel_register {

namespace {

// The single owner of the register form. The function passed in empties both tables when the form
// is released; as a function-local static the reference exists before its first use, also during
// load.
frame::FormRef<TFqlThua> &formRef() {
  static frame::FormRef<TFqlThua> ref(frame::Slot::qlThua, 0, [](TFqlThua &f) {
    f.cds1.emptyTable();
    f.cds_dtto.emptyTable();
  });
  return ref;
}
// Registered at load, so that FreeFormBd1 knows the slot from the start.
[[maybe_unused]] auto &g_registered = formRef();

// Held inside a function so that other source files can add to the list while the library loads,
// in whatever order their initialisers run.
std::vector<CompanionFactory> &factories() {
  static std::vector<CompanionFactory> list;
  return list;
}

void setItems(ui::RadioGroup &g, std::initializer_list<std::string_view> items) {
  g.items().assign(items);
}

}  // namespace

// The 0 has no meaning of its own; a return value lets a file call this from the initialiser of a
// namespace-level variable.
int addCompanion(CompanionFactory factory) {
  factories().push_back(factory);
  return 0;
}

// Runs the factories in the order they were added. Across source files that order is not fixed by
// the language, so a factory must not count on another having run before it.
void createCompanions(TFqlThua &form) {
  for (CompanionFactory f : factories()) f(form);
}

TFqlThua *qlThuaForm() { return formRef().get(); }
TFqlThua &createQlThuaForm(bool &created) {
  // Must be read before ensure(), after which the form exists in either case; the caller learns
  // from it whether this is a new register.
  created = !formRef();
  return formRef().ensure();
}

// The order matters: the tables get their fields before they are attached to the form, boxes_ is
// filled and the controls get their lists before the wire functions hook handlers to them. The
// form is not filled with data here; that waits for formShow.
TFqlThua::TFqlThua() : Form("TFqlThua", TV3("Quản lý dữ liệu thửa")) {
  defineParcelTable(cds1);
  defineSheetTable(cds_dtto);
  addTable("cds1", cds1);
  addTable("cds_dtto", cds_dtto);
  // Must follow BoxIndex entry by entry, because box(i) is a plain array access: box(bDt) is
  // position 3 and has to be Edt. Each Box just points at its control, which works because the
  // controls are members of the same form.
  boxes_ = {Box(ESotam), Box(Ets), Box(ESoct), Box(Edt),    Box(Elrd), Box(Elkt),    Box(Eholot),
            Box(Eten),   Box(esn), Box(Edg),  Box(Eto),    Box(Ekp),  Box(Ediachi), Box(Eghichu)};
  registerEditorLayout();
  buildControls();
  wireEditor();
  wireSearch();
  wireButtons();
  wireCommands();
  onShow = [this] { formShow(); };
}

TFqlThua::~TFqlThua() = default;

void TFqlThua::buildControls() {
  DBGrid1.setDataSource(&DS1);
  // Records are changed through the boxes and the commands, not by typing into the grid.
  DBGrid1.readOnly = true;
  struct Col {
    const char *field;
    std::string_view title;
  };
  // One entry per grid column, in display order. The fields holot and xdtl have no column, so
  // their values show just in the editor's own controls.
  const Col cols[] = {
      {"soql", TV3("Số ql")},  {"sotam", TV3("Số tạm")}, {"ts", TV3("Tờ")},          {"soct", TV3("Thửa")},
      {"dt", TV3("DTích")},    {"lrd", TV3("Loại RĐ")},  {"lkt", TV3("Ktrúc")},      {"ten", TV3("Tên")},
      {"sn", TV3("Số nhà")},   {"dg", TV3("Đường")},     {"to", TV3("Khu phố")},     {"kp", TV3("Phường, xã ...")},
      {"dc", TV3("Địa chỉ")},  {"gc", TV3("Ghi chú")},   {"dtsd", "Sd"},             {"kt", "Cn"},
      {"hdt", "hdt"},          {"hsoct", "hsoct"},       {"chon", TV3("Chọn")},
  };
  for (const Col &c : cols) DBGrid1.addColumn(c.field, c.title);

  DBGrid2.setDataSource(&DS2);
  DBGrid2.readOnly = true;
  DBGrid2.addColumn("Toso", TV3("Tờ"));
  // The sheet areas show with one decimal, as the editor's area total does.
  for (auto [field, title] : {std::pair<const char *, std::string_view>{"DtBao", "DT bao"},
                              {"DtCong", TV3("DT cộng")}, {"Hieu", TV3("Hiệu")}})
    DBGrid2.addColumn(field, title).displayFormat = "0.0";
  DBGrid2.setVisible(false);
  DBNavigator1.setDataSource(&DS1);
  CB1.setCaption(TV3("Xem bảng diện tích từng tờ"));

  // Data boxes: lengths and built-in lists.
  Eholot.maxLength = 50;
  Eten.maxLength = 80;
  esn.maxLength = 50;
  Edg.maxLength = 50;
  Eto.maxLength = 15;
  Ekp.maxLength = 55;
  Ediachi.maxLength = 50;
  Eghichu.maxLength = 30;
  // Covers all six combo boxes. Elrd, Elkt and Eghichu get built-in entries below, while Edg, Eto
  // and Ekp receive none in this function.
  for (ui::ComboBox *c : {&Elrd, &Elkt, &Edg, &Eto, &Ekp, &Eghichu}) c->setSorted(true);
  Elrd.items().assign({
      TV3("ĐM"),     TV3("ĐRM/n"),  "1L",        "2L",        "3L",        "AN/QP",      "Ao",
      "Ao.c",        "Ao.k",        "Ao.t",      TV3("Cỏ.t"), TV3("Cỏ.tn"), TV3("Cói"),  "CDK",
      "CN",          "DT",          "GT",        TV3("Hg/đn"), "Hg/b",     "HN.k",       TV3("Khác"),
      "KT.KS",       "L/n",         "LN.k",      TV3("Mạ"),   TV3("Muối"), TV3("N/đá"),  TV3("NĐ"),
      "Q",           TV3("R.T.Đ"),  "R.T.P",     "R.T.S",     TV3("R.Tn.Đ"), "R.Tn.P",   "R.Tn.S",
      "Rau",         TV3("Sông"),   TV3("Suối"), "T",         "T.V",       "TL",         TV3("Vườn"),
      "VLXD",        "XD",
  });
  Elkt.items().assign({"b", "b2", "b3", "b4", "b5", "g", "g2", "g3", "g4", "t"});
  // An entry is the full wording, then = and its short form, as in Công viên=CV. Đất san lấp has
  // no short form, so code that splits an entry at the = must cope with one that has none.
  Eghichu.items().assign({
      TV3("Động=Đg"), TV3("Đất san lấp"), TV3("Bốt gác=Gác"), TV3("Bệnh viện=BV"), TV3("Công an=CA"),
      TV3("Công trường=Ct"), TV3("Công ty=C.ty"), TV3("Công viên=CV"), TV3("Câu lạc bộ=CLB"),
      TV3("Chuồng thú=Thú"), "Hang=Hg", TV3("Hợp tác xã=HTX"), TV3("Huyện=H"), TV3("Kênh=K"),
      TV3("Khách sạn=K.sạn"), TV3("Khu chăn nuôi=C.nuôi"), TV3("Khu quân sự=Q.sự"), TV3("Khu tập thể=KTT"),
      TV3("Lầu công viên=Lầu"), TV3("Lớp mẫu giáo=M.giáo"), TV3("Nông trường=Nt"), TV3("Ngòi=Ng"),
      TV3("Nhà máy=N.máy"), TV3("Nhà thờ=N.thờ"), TV3("Nhà trẻ=N.trẻ"), TV3("Nhà văn hóa=NVH"),
      TV3("Nhà vệ sinh=VS"), TV3("Núi=N"), TV3("ủy ban=UB"), TV3("Quận=Q"), TV3("Rạp hát, chiếu phim=Rạp"),
      TV3("Sông=Sg"), TV3("Sân vận động=SVĐ"), TV3("Suối=S"), TV3("Thành phố=TP"), TV3("Thị trấn=TT"),
      TV3("Thị xã=TX"), TV3("Trạm biến thế=B.thế"), TV3("Trạm cấp cứu=Cấp cứu"), TV3("Trạm cứu hỏa=Cứu hỏa"),
      TV3("Trạm xá=Tr.xá"), TV3("Trường học=Trg"), TV3("Xưởng=Xg"), TV3("Xí nghiệp=XN"),
  });

  RG_dtsd.setCaption(TV3(" Đối tượng sử dụng "));
  // The position of an item carries meaning here and in the two groups below: setChoices selects
  // items from the stored dtsd and xdtl numbers, so moving an item would make existing records
  // show another category.
  setItems(RG_dtsd, {TV3("Cá nhân"), TV3("Các tổ chức KT"), TV3("Liên doanh"), TV3("UBND quản lý "),
                     TV3("Các tổ chức khác"), TV3("Đất chưa sử dụng")});
  RG_DXD.setCaption(TV3(" Phân loại đất XD và "));
  setItems(RG_DXD, {TV3("Không XĐ"), TV3("Công nghiệp"), "KD DVTM", TV3("Cơ quan"), TV3("Y tế"),
                    TV3("Trường học"), "TDTT", TV3("XD khác")});
  RG_DTL.setCaption(TV3(" đất TL "));
  setItems(RG_DTL, {TV3("Kênh rạch"), TV3("Đê đập"), TV3("Mặt nước")});
  RG_sx.setCaption(TV3(" Sắp xếp kết hợp [Số Tờ] với : "));
  setItems(RG_sx, {TV3("Thửa CT"), TV3("Loại rđ"), TV3("Diện tích"), TV3("Tên"), TV3("Số tạm")});
  // Columns of the choice groups, so that they stay low under the boxes.
  RG_dtsd.columns = 2;
  RG_DXD.columns = 4;
  RG_sx.columns = 2;
  // Each group starts on a real item and not on -1, so code that reads an index before the first
  // record is shown gets a valid one.
  RG_dtsd.setItemIndex(0);
  RG_DXD.setItemIndex(0);
  RG_DTL.setItemIndex(0);
  RG_sx.setItemIndex(0);

  BOK.setCaption("OK");
  BCancel.setCaption("Cancel");
  BCN.setCaption(TV3("Cập nhật"));
  BChon.setCaption(TV3("Chọn"));
  Tangthua.setCaption(TV3("Tăng giảm số thửa theo tờ ->"));
  CBMaABC.setCaption(TV3("Mã ABC"));
  cb_viettacGc.setCaption(TV3("Viết tắc ô ghi chú"));
  cb_cntx.setCaption(TV3("Cho phép cập nhật"));
  cb_cntx.setVisible(false);

  TbCn.setCaption(TV3("Sửa"));
  TBSx.setCaption(TV3("SXếp"));
  TBTim.setCaption(TV3("Tìm"));
  // The three mode buttons form one group of check buttons, so pressing one releases the others;
  // formShow sets the state of TbCn on opening.
  for (ui::ToolButton *b : {&TbCn, &TBSx, &TBTim}) {
    b->style = ui::ToolButtonStyle::Check;
    b->grouped = true;
  }
  TBTimTen.setCaption(TV3("Tên"));
  TBTimlrd.setCaption(TV3("Loại rđ"));
  ToolButton1.setCaption(TV3("Số ql"));
  TBTimsotam.setCaption(TV3("Số tờ"));
  TBTimthua.setCaption(TV3("Số ct"));

  // lgc stays hidden until showNote gives it a text. Lsotam and Lthua stay hidden here but still
  // get their captions from refreshNumberLabels.
  lgc.color = ui::clRed;
  lgc.setVisible(false);
  Lsotam.setVisible(false);
  Lthua.setVisible(false);

  File1.setCaption("File");
  Saveftext.setCaption(TV3("Save dữ liệu có trên bảng vào file text"));
  SavetoExcel1.setCaption(TV3("Save dữ liệu có trên bảng vào Excel"));
  Savefnhiphan.setCaption(TV3("Save vào file dạng nhị phân"));
  Openfnhiphan.setCaption(TV3("Open file dạng nhị phân"));
  Dulieu1.setCaption(TV3("Dữ liệu"));
  Datlaisoql.setCaption(TV3("Đặt lại số quản lý"));
  Datlaisoql.shortCut = "Ctrl+Q";
  Datsoctchonhanphu.setCaption(TV3("Đặt lại số thửa chính thức cho thửa phụ"));
  tudongdieuchinhthua.setCaption(TV3("Tự động điều chỉnh trùng và nhảy thửa"));
  kiemtrathua.setCaption(TV3("Kiểm tra trùng, nhảy thửa và số quản lý"));
  candoidttheoto.setCaption(TV3("Cân đối diện tích theo tờ"));
  Thaythechuoi.setCaption(TV3("Thay thế chuỗi tương đối"));
  tccdngcdliuchontruethnhchonfalse1.setCaption(TV3("Đặt dữ liệu chon=true thành chon=false"));
  thaythe.setCaption(TV3("Thay thế và lọc dữ liệu"));
  thoilocdl.setCaption(TV3("Thôi lọc dữ liệu"));
  Cacchucnang1.setCaption(TV3("Các chức năng"));
  TinhtongDTcotrenbang.setCaption(TV3("Tính tổng diện tich các thửa có trên bảng dữ liệu"));
  Dintcht1.setCaption(TV3("Tính tổng diện tích từng tờ "));
  tonghopdt.setCaption(TV3("Tổng hợp diện tích và save file dạng text"));
  thdtvaoExcel.setCaption(TV3("Tổng hợp diện tích và ghi vào Excel"));
  thdtUnicode.setCaption(TV3("Tổng hợp diện tích dạng Unicode (cho máy không có phông chữ TCVN3, VNI)"));
  // A click toggles the check mark instead of starting a command; the area summaries look at that
  // state when they run.
  thdtUnicode.autoCheck = true;
  Lapbang.setCaption(TV3("Lập các bảng biểu và Save file dạng Excel"));
  Lapdstheoyeucau.setCaption(TV3("Lập danh sách tùy chọn theo dữ liệu trên bảng"));
  ThuchientrenAcad1.setCaption(TV3("Thực hiện trên Acad"));
  Inan1.setCaption(TV3("In ấn các nhãn có trên bảng dữ liệu"));
  InHskt.setCaption(TV3("In Hồ sơ kỹ thuật thửa đất"));
  traveSSnhan.setCaption(TV3("Trả về Acad tập hợp chọn các nhãn có trên bảng dữ liệu "));
  KTDT.setCaption(TV3("Kiểm tra diện tích các nhãn - thửa có trên bảng dữ liệu"));
  TinhDT.setCaption(TV3("Tính lại diện tích các nhãn - thửa có trên bảng dữ liệu"));
  KtradlvoiSDL.setCaption(TV3("Kiểm tra dữ liệu có trên bảng đã kết nối với nhóm SDL chưa"));
  Capnhatmoi.setCaption(TV3("Cập nhật các thay đổi trên bảng dữ liệu vào Acad"));
  CapnhapAll1.setCaption(TV3("Cập nhật lại toàn bộ dữ liệu vào Acad"));
  Huybothaydoi.setCaption(TV3("Hủy bỏ các thay đổi sau lần cập nhật cuối cùng"));
  vepolylinethua.setCaption(TV3("Vẽ các thửa có trên bảng thành Polyline khép kín"));
  Xoacsdl.setCaption(TV3("Xóa dữ liệu và ngưng liên kết với Nhãn thửa"));
}

// Only the outermost call does the work. After two detaches and one attach detached_ is 1, so the
// grid is still off and a helper may detach inside a command that already has. refillSuspended is
// counted separately, so other code can hold back the refill without touching the grid.
void TFqlThua::detachGrid() {
  if (detached_++ == 0) {
    ++refillSuspended;
    cds1.disableControls();
  }
}

void TFqlThua::attachGrid() {
  // An attach without a matching detach is ignored; otherwise detached_ would go below zero and
  // the next detachGrid would no longer see 0 and do its work.
  if (detached_ == 0) return;
  if (--detached_ == 0) {
    // Must come before enableControls: that call lets the bound controls catch up, and with the
    // refill still suspended the boxes would keep the values of the old record.
    --refillSuspended;
    cds1.enableControls();  // bound controls, and the boxes, catch up now
  }
}

// There is one label for notes, so a new text replaces the one before it, the record count
// included.
void TFqlThua::showNote(std::string_view text) {
  lgc.setCaption(text);
  lgc.setVisible(true);
}

// For 12 records in view the label reads "Có 12 dòng". A filter on cds1 lowers the number.
void TFqlThua::showCount() {
  std::string s(TV3("Có "));
  base::appendInt(s, cds1.recordCount());
  s.append(TV3(" dòng"));
  showNote(s);
}

void TFqlThua::refreshNumberLabels() {
  Lsotam.setCaption(base::formatInt(maxSotam));
  Lthua.setCaption(base::formatInt(maxSoct));
}

// The width is just stored for the layout to use; callers must pass the one that fits the
// visibility, as formShow does.
void TFqlThua::showSheetGrid(bool on, int width) {
  DBGrid2.setVisible(on);
  gridWidth = width;
}

// The modal result is mrOk for each code, so actionCode is what tells the commands apart and is
// set before the dialog ends. Moving to the first record is skipped on an empty view; pass false
// for toFirst to keep the cursor where the command left it.
void TFqlThua::closeWith(int code, bool toFirst) {
  actionCode = code;
  if (toFirst && !cds1.isEmpty()) cds1.first();
  setModalResult(ui::mrOk);
}

bool TFqlThua::checkNoPending() {
  if (!changesPending) return true;
  ui::messageBox(TV3("Bạn hãy cập nhật các they đổi trước khi thực hiện lệnh này"));
  return false;
}

// Sets the form up for one of its two uses each time it opens, so both branches must set every
// caption and enabled state that the other changes; a state set in just one would carry over to
// the next opening.
void TFqlThua::formShow() {
  // Takes the sheet grid from the check box, so it comes back as the user left it: width 519
  // beside the sheet grid, 788 alone.
  showSheetGrid(CB1.checked(), CB1.checked() ? 519 : 788);
  if (singleLabel) {
    BOK.setCaption("OK");
    BCancel.setCaption("Cancel");
    // A single label is finished with OK or Cancel, so the update, the permission box and the
    // selection button, which serve work on the whole table, are switched off.
    BCN.setEnabled(false);
    cb_cntx.setEnabled(false);
    BChon.setEnabled(false);
    TbCn.setDown(false);
  } else {
    TbCn.setDown(true);
    BCN.setEnabled(true);
    cb_cntx.setEnabled(true);
    BChon.setEnabled(true);
    BOK.setCaption("Acad");
    BCancel.setCaption("Close");
    // Done just in register mode: with a single label the boxes hold that label's data, and a
    // refill would overwrite it with the current record of cds1.
    if (!cds1.isEmpty()) refillBoxes();
  }
  refreshNumberLabels();
  // Comes last of the texts, so a note left in lgc from an earlier session is replaced by the
  // present count.
  showCount();
  setActiveControl(&ESotam);
}

}  // namespace land::parcel_register
