// TFKhungbd: tables, indexes and controls of the map frame dialog.
#include "catalogs/TFKhungbd.h"

#include "base/vntext.h"

namespace land::catalogs {

using table::boolField;
using table::stringField;

// The order of the steps matters: tables get their indexes before a range is set, controls are
// filled before the grids read the font switch, and the listeners come after both.
TFKhungbd::TFKhungbd()
    : Form("TFKhungbd", TV3("Tạo mẫu và vẽ khung bản đồ")),
      cdsMau("cdsMau", {stringField("mau", 20), stringField("chuthich", 100)}),
      cds1("cds1", {stringField("mau", 20), stringField("Hand", 10), stringField("loai", 12), boolField("tc"),
                    table::autoIncField("stt"), stringField("s1", 50), stringField("s2", 50),
                    stringField("s3", 50), stringField("s4", 50), stringField("s5", 50), stringField("s6", 50),
                    stringField("s7", 50), stringField("s8", 50), stringField("s9", 250),
                    stringField("Ghichu", 30), table::int16Field("kt"), boolField("In")}) {
  addTable("cdsMau", cdsMau);
  addTable("cds1", cds1);
  cdsMau.addIndex("IDmau", "mau");
  cdsMau.setIndexName("IDmau");
  createObjectIndexes();
  registerKhungbdLayout();
  buildControls();
  buildGrids();

  // Moving to another template or changing the template table filters the object grid again.
  masterListener_ = cdsMau.addListener([this](table::Event e) {
    if (e == table::Event::Scrolled || e == table::Event::DataChanged) applyMasterLink();
  });
  objectListener_ = cds1.addListener([this](table::Event e) { objectsChanged(e); });
  // The listener reacts only to later events, so the first range is set by hand.
  applyMasterLink();

  // Changes count as unsaved only from here on; rows put into the table before the dialog is shown
  // do not trigger the save prompt.
  onShow = [this] {
    tracking_ = true;
    dirty_ = false;
  };
  // A false answer from savePrompt, after Cancel or a failed write, keeps the dialog open.
  onCloseQuery = [this](bool &canClose) { canClose = savePrompt(); };
  topen1.onClick = [this] { openTemplateFile(); };
  Tsave1.onClick = [this] { saveTemplateFile(); };
  // The down() test lets only the button that ends up pressed choose the index.
  TB_SXtheoSTT.onClick = [this] { if (TB_SXtheoSTT.down()) setObjectIndex("IDmaustt"); };
  TB_sxdongtinh.onClick = [this] { if (TB_sxdongtinh.down()) setObjectIndex("IDmautc"); };
  TB_SXloaidt.onClick = [this] { if (TB_SXloaidt.down()) setObjectIndex("IDmauloai"); };
  TB_SXtheoloaivadong.onClick = [this] { if (TB_SXtheoloaivadong.down()) setObjectIndex("IDmauloaitc"); };
  cbfont.onClick = [this] { applyFont(); };
  // The editors are not bound to the table, so each change is written by editorChanged, which
  // ignores text set by syncEditors.
  DBEGhichu.onChange = [this] { editorChanged("Ghichu", DBEGhichu.text()); };
  DBEs9.onChange = [this] { editorChanged("s9", DBEs9.text()); };
}

// Both listeners capture this and use other members, so they go before any member is destroyed.
TFKhungbd::~TFKhungbd() {
  cdsMau.removeListener(masterListener_);
  cds1.removeListener(objectListener_);
}

// Each index starts with Mau because applyMasterLink sets a range on that one leading value; the
// remaining fields only order the rows within a template.
void TFKhungbd::createObjectIndexes() {
  cds1.addIndex("IDmaustt", "Mau;stt");
  cds1.addIndex("IDmautc", "Mau;tc");
  cds1.addIndex("IDmauloai", "Mau;loai");
  cds1.addIndex("IDmauloaitc", "Mau;loai;tc");
  // The starting index matches TB_SXtheoloaivadong, the button set down in buildControls; change
  // the two together.
  cds1.setIndexName("IDmauloaitc");
}

void TFKhungbd::buildControls() {
  for (ui::ToolButton *b : {&TB_SXtheoSTT, &TB_sxdongtinh, &TB_SXloaidt, &TB_SXtheoloaivadong}) {
    b->style = ui::ToolButtonStyle::Check;
    b->grouped = true;
  }
  for (ui::ToolButton *b : {&topen1, &Tsave1, &TB_SXtheoSTT, &TB_sxdongtinh, &TB_SXloaidt, &TB_SXtheoloaivadong})
    b->setParent(&ToolBar1);
  TB_SXloaidt.setCaption(TV3("SX->ĐT"));
  TB_SXtheoloaivadong.setCaption(TV3("SX->ĐT+TC"));
  TB_SXtheoloaivadong.setDown(true);
  cbfont.setCaption(TV3("Mã VNI"));

  // Gives an edit box its default text and a label named "L" plus the box's name. LBTstyle is a
  // combo box, so its label is made separately below.
  auto edit = [this](ui::Edit &e, std::string_view caption, const char *text) {
    captionLabels.push_back(std::make_unique<ui::Label>(*this, "L" + e.name(), caption));
    e.setText(text);
  };
  edit(Emausotl, TV3("Tỷ lệ in bản đồ 1 /"), "500");
  CB_Vekhtrong.setCaption(TV3("Vẽ khung trong"));
  edit(Edodaykhtrong, TV3("Độ dày "), "0");
  CB_Vekhngoai.setCaption(TV3("Vẽ khung ngòai"));
  edit(Edodaykhngoai, TV3("Độ dày "), "1");
  edit(Ekhungngang, TV3("Chiều ngang"), "720");
  edit(Ekhungdoc, TV3("Chiều dọc"), "630");
  edit(Ekc2khung, TV3("Khỏang cách giữa tim hai khung"), "10");
  CB_Veluoi.setCaption(TV3("Vẽ lưới tọa độ"));
  edit(Ekhoangcachluoi, TV3("Khỏang cách"), "100");
  CB_VeXbenduoi.setCaption(TV3("Vẽ X bên dưới"));
  CB_veXbentren.setCaption(TV3("Vẽ X bên trên"));
  CB_VeYbentrai.setCaption(TV3("Vẽ Y bên trái"));
  CB_VeYbenphai.setCaption(TV3("Vẽ Y bên phải"));
  edit(EDocaotextluoi, TV3("Cao "), "1.6");
  captionLabels.push_back(std::make_unique<ui::Label>(*this, "LLBTstyle", "Font"));
  LBTstyle.setSorted(true);
  LBTstyle.setText("Arial");
  CB_Taodtcb.setCaption(TV3("Tạo đối tượng theo bảng mẫu với tỷ lệ thu phóng :"));
  ETylevedt.setText("1.0");
  RG_Vitri.setCaption(TV3(" Xác định vị trí bằng cách "));
  RG_Vitri.items().assign({TV3("Chọn 2 điểm"), TV3("Chọn điểm gốc"), TV3("Chọn điểm tâm"), TV3("Chọn khung HCN"),
                           TV3("Tâm đường bao")});
  // The second choice, "Chọn điểm gốc", is the default, as positions count from 0.
  RG_Vitri.setItemIndex(1);
  CB_xoadlcu.setCaption(TV3("Xóa tòan bộ dữ liệu cũ"));
  LDonvi.setCaption(TV3("Đơn vị độ dài tính bằng mm trên bản in"));
  OK.modalResult = ui::mrOk;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;
}

// Switches only how text is displayed: VNI-Times suits VNI-coded text and .VnTime suits TCVN3
// text. Stored values are not converted. It runs on each click of cbfont and once from buildGrids.
void TFKhungbd::applyFont() {
  const char *name = cbfont.checked() ? "VNI-Times" : ".VnTime";
  DBGrid1.setFont(name, 9);
  DBGrid2.setFont(name, 12);
  DBEGhichu.setFont(name, 12);
  DBEs9.setFont(name, 12);
}

}  // namespace land::catalogs
