// The parcel register's form: the parcel table cds1 and the sheet area table
// cds_dtto, the register state, and the parcel editor's controls and menu.
//
// The form is the register: every QlThua_ export reaches it through the
// library-wide reference (qlThuaForm()), and the commands of the editor's
// menu work on its tables. Commands written elsewhere in this folder attach
// their handlers to the menu items and buttons below from a companion factory
// (companions.h); items whose handler is not attached do nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "parcel_register/parcel_table.h"
#include "table/table.h"
#include "ui/ui.h"

namespace land::parcel_register {

// One of the editor's 14 data boxes: a plain edit or an editable list.
class Box {
 public:
  Box() = default;
  explicit Box(ui::Edit &e) : edit_(&e) {}
  explicit Box(ui::ComboBox &c) : combo_(&c) {}
  const std::string &text() const { return edit_ ? edit_->text() : combo_->text(); }
  void setText(std::string_view t) {
    if (edit_) edit_->setText(t);
    else combo_->setText(t);
  }
  void selectAll() {
    if (edit_) edit_->selectAll();
    else combo_->selectAll();
  }
  ui::Control &control() const { return edit_ ? static_cast<ui::Control &>(*edit_) : *combo_; }
  ui::ComboBox *list() const { return combo_; }

 private:
  ui::Edit *edit_ = nullptr;
  ui::ComboBox *combo_ = nullptr;
};

// Positions of the 14 boxes, in data order (record line fields 3 to 16).
enum BoxIndex : int {
  bSotam = 0, bTs, bSoct, bDt, bLrd, bLkt, bHolot, bTen, bSn, bDg, bTo, bKp, bDiachi, bGhichu,
  kBoxCount
};

// Search modes of the toolbar.
inline constexpr std::string_view kModeSua = "SUA", kModeSxep = "SXEP", kModeTim = "TIM";

class TFqlThua : public ui::Form {
 public:
  TFqlThua();
  ~TFqlThua() override;

  // ------------------------------------------------------------ tables
  table::Table cds1{"cds1"};
  table::Table cds_dtto{"cds_dtto"};

  // ------------------------------------------------------------ register state
  bool singleLabel = true;       // the editor edits one label passed by QlThua_ShowForm
  std::string labelHandle;       // handle of that label
  bool labelFound = false;       // the label's handle was found in cds1
  std::string resultLine;        // record line built by OK in single-label mode
  bool changesPending = false;   // records changed and not yet written back
  int actionCode = 0;            // returned by QlThua_ShowForm
  int counter = kCounterStart;   // last automatic management number given
  int maxSotam = 0;              // highest provisional number pushed
  int maxSoct = 0;               // highest official number pushed
  std::string px, qh, tt;        // commune, district, province
  // kt, hsoct, hdt, hlrd, hsdl of the label passed to QlThua_ShowForm.
  std::array<std::string, 5> savedLabel;
  std::string searchMode;        // "", kModeSua, kModeSxep or kModeTim
  int refillSuspended = 0;       // > 0: the boxes do not follow the current record
  bool filling = false;          // boxes and radio groups are being filled from data

  // ------------------------------------------------------------ helpers for commands
  // The management number rule with this register's counter.
  int64_t nextSoql(int ts, int soct) { return managementNumber(ts, soct, counter); }
  // Detaches the editor's grid (and the refill of the boxes) from cds1 while
  // a command walks the table; nests. attachGrid re-attaches and refills.
  void detachGrid();
  void attachGrid();
  // Fills the 14 boxes, the radio groups and the label handle from the
  // current record of cds1 (nothing on an empty view).
  void refillBoxes();
  // Selects the user category and the XD/TL sub-class in the radio groups
  // (values outside a group select its item 0); their click handlers write
  // nothing meanwhile.
  void setChoices(int dtsd, int xdtl);
  // The xdtl value the radio groups give for the land type in Elrd.
  int xdtlChoice() const;
  // Shows text in the red label lgc.
  void showNote(std::string_view text);
  // Shows "Có <records in view> dòng" in lgc.
  void showCount();
  // Refreshes the hidden labels Lsotam and Lthua.
  void refreshNumberLabels();
  // Shows or hides the sheet area grid (CB1 state) and sizes DBGrid1.
  void showSheetGrid(bool on, int gridWidth);
  // Sets the action code, goes to the first record of the view and closes
  // the dialog with OK as its modal result.
  void closeWith(int code, bool toFirst = true);
  // With changes pending: shows the "update first" message and returns false.
  bool checkNoPending();
  // True when a record other than the label being edited (single-label
  // mode) has this sheet and parcel; order and cursor are kept.
  bool otherRecordHas(int sheet, int parcel);
  // The box at a position.
  Box &box(int i) { return boxes_[static_cast<size_t>(i)]; }

  // Width of DBGrid1 in pixels (788, or 519 while the sheet grid shows).
  int gridWidth = 788;

  // ------------------------------------------------------------ controls
  ui::DataSource DS1{*this, "DS1", &cds1};
  ui::DataSource DS2{*this, "DS2", &cds_dtto};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::DBGrid DBGrid2{*this, "DBGrid2"};
  ui::DBNavigator DBNavigator1{*this, "DBNavigator1"};
  ui::CheckBox CB1{*this, "CB1"};

  ui::Edit ESotam{*this, "ESotam"};
  ui::Edit Ets{*this, "Ets"};
  ui::Edit ESoct{*this, "ESoct"};
  ui::Edit Edt{*this, "Edt"};
  ui::ComboBox Elrd{*this, "Elrd"};
  ui::ComboBox Elkt{*this, "Elkt"};
  ui::Edit Eholot{*this, "Eholot"};
  ui::Edit Eten{*this, "Eten"};
  ui::Edit esn{*this, "esn"};
  ui::ComboBox Edg{*this, "Edg"};
  ui::ComboBox Eto{*this, "Eto"};
  ui::ComboBox Ekp{*this, "Ekp"};
  ui::Edit Ediachi{*this, "Ediachi"};
  ui::ComboBox Eghichu{*this, "Eghichu"};

  ui::RadioGroup RG_dtsd{*this, "RG_dtsd"};
  ui::RadioGroup RG_DXD{*this, "RG_DXD"};
  ui::RadioGroup RG_DTL{*this, "RG_DTL"};
  ui::RadioGroup RG_sx{*this, "RG_sx"};

  ui::Button BOK{*this, "BOK"};
  ui::Button BCancel{*this, "BCancel"};
  ui::Button BCN{*this, "BCN"};
  ui::Button BChon{*this, "BChon"};        // toggle selection (filter and replace)
  ui::Button Tangthua{*this, "Tangthua"};  // shift numbers (numbering)
  ui::Edit Etangthua{*this, "Etangthua"};

  ui::CheckBox CBMaABC{*this, "CBMaABC"};
  ui::CheckBox cb_viettacGc{*this, "cb_viettacGc"};
  ui::CheckBox cb_cntx{*this, "cb_cntx"};

  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton TbCn{*this, "TbCn", {}, &ToolBar1};
  ui::ToolButton TBSx{*this, "TBSx", {}, &ToolBar1};
  ui::ToolButton TBTim{*this, "TBTim", {}, &ToolBar1};
  ui::ToolButton TBTimTen{*this, "TBTimTen", {}, &ToolBar1};
  ui::ToolButton TBTimlrd{*this, "TBTimlrd", {}, &ToolBar1};
  ui::ToolButton ToolButton1{*this, "ToolButton1", {}, &ToolBar1};
  ui::ToolButton TBTimsotam{*this, "TBTimsotam", {}, &ToolBar1};
  ui::Edit Etim{*this, "Etim"};
  ui::ToolButton TBTimthua{*this, "TBTimthua", {}, &ToolBar1};
  ui::Edit Etimsoct{*this, "Etimsoct"};

  // The register's file dialogs (parcel files and the reports' text summary).
  ui::FileDialog save1;
  ui::FileDialog Open1;

  ui::Label lgc{*this, "lgc"};
  ui::Label Lsotam{*this, "Lsotam"};
  ui::Label Lthua{*this, "Lthua"};

  // ------------------------------------------------------------ main menu
  ui::MainMenu MainMenu1{*this, "MainMenu1"};
  ui::MenuItem File1{*this, "File1"};
  ui::MenuItem Saveftext{*this, "Saveftext", {}, &File1};        // parcel files
  ui::MenuItem SavetoExcel1{*this, "SavetoExcel1", {}, &File1};  // reports
  ui::MenuItem Savefnhiphan{*this, "Savefnhiphan", {}, &File1};  // parcel files
  ui::MenuItem Openfnhiphan{*this, "Openfnhiphan", {}, &File1};  // parcel files

  ui::MenuItem Dulieu1{*this, "Dulieu1"};
  ui::MenuItem Datlaisoql{*this, "Datlaisoql", {}, &Dulieu1};                    // numbering
  ui::MenuItem Datsoctchonhanphu{*this, "Datsoctchonhanphu", {}, &Dulieu1};      // numbering
  ui::MenuItem tudongdieuchinhthua{*this, "tudongdieuchinhthua", {}, &Dulieu1};  // numbering
  ui::MenuItem kiemtrathua{*this, "kiemtrathua", {}, &Dulieu1};                  // numbering
  ui::MenuItem candoidttheoto{*this, "candoidttheoto", {}, &Dulieu1};            // area checks
  ui::MenuItem Thaythechuoi{*this, "Thaythechuoi", {}, &Dulieu1};                // filter and replace
  ui::MenuItem tccdngcdliuchontruethnhchonfalse1{*this, "tccdngcdliuchontruethnhchonfalse1", {}, &Dulieu1};
  ui::MenuItem thaythe{*this, "thaythe", {}, &Dulieu1};                          // filter and replace
  ui::MenuItem thoilocdl{*this, "thoilocdl", {}, &Dulieu1};                      // filter and replace

  ui::MenuItem Cacchucnang1{*this, "Cacchucnang1"};
  ui::MenuItem TinhtongDTcotrenbang{*this, "TinhtongDTcotrenbang", {}, &Cacchucnang1};  // area checks
  ui::MenuItem Dintcht1{*this, "Dintcht1", {}, &Cacchucnang1};                          // area checks
  ui::MenuItem tonghopdt{*this, "tonghopdt", {}, &Cacchucnang1};                        // reports
  ui::MenuItem thdtvaoExcel{*this, "thdtvaoExcel", {}, &Cacchucnang1};                  // reports
  // Checked: the two area summaries above are written in Unicode.
  ui::MenuItem thdtUnicode{*this, "thdtUnicode", {}, &Cacchucnang1};                    // reports
  ui::MenuItem Lapbang{*this, "Lapbang", {}, &Cacchucnang1};                            // reports
  ui::MenuItem Lapdstheoyeucau{*this, "Lapdstheoyeucau", {}, &Cacchucnang1};            // reports

  ui::MenuItem ThuchientrenAcad1{*this, "ThuchientrenAcad1"};
  ui::MenuItem Inan1{*this, "Inan1", {}, &ThuchientrenAcad1};
  ui::MenuItem InHskt{*this, "InHskt", {}, &Inan1};
  ui::MenuItem traveSSnhan{*this, "traveSSnhan", {}, &ThuchientrenAcad1};
  ui::MenuItem KTDT{*this, "KTDT", {}, &ThuchientrenAcad1};
  ui::MenuItem TinhDT{*this, "TinhDT", {}, &ThuchientrenAcad1};
  ui::MenuItem KtradlvoiSDL{*this, "KtradlvoiSDL", {}, &ThuchientrenAcad1};
  ui::MenuItem Capnhatmoi{*this, "Capnhatmoi", {}, &ThuchientrenAcad1};
  ui::MenuItem CapnhapAll1{*this, "CapnhapAll1", {}, &ThuchientrenAcad1};
  ui::MenuItem Huybothaydoi{*this, "Huybothaydoi", {}, &ThuchientrenAcad1};
  ui::MenuItem vepolylinethua{*this, "vepolylinethua", {}, &ThuchientrenAcad1};
  ui::MenuItem Xoacsdl{*this, "Xoacsdl", {}, &ThuchientrenAcad1};

 private:
  void buildControls();   // captions, lists, grid columns (TFqlThua.cpp)
  void wireEditor();      // keyboard path, remembered values (TFqlThua_keys.cpp)
  void wireSearch();      // sorting and searching (TFqlThua_search.cpp)
  void wireButtons();     // OK, Cancel, Update, radio groups, font (TFqlThua_buttons.cpp)
  void wireCommands();    // action code commands (TFqlThua_commands.cpp)
  void formShow();

  std::array<Box, kBoxCount> boxes_;
  int detached_ = 0;
};

// The register's form; null before QlThua_CreateForm.
TFqlThua *qlThuaForm();

}  // namespace land::parcel_register
