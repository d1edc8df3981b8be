// The parcel book form: the HSB table cds_qlthuaB, the sheet totals table
// cds_tgdt, the form's state and the operations its dialog runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parcel_book/book_common.h"
#include "parcel_book/book_dialog.h"
#include "table/table.h"
#include "ui/ui.h"

namespace land::parcel_book {

// Fields of cds_qlthuaB, in table (and record line) order.
namespace hsb {
enum : int { Acad, Soql, Khu, Soto, socu, Sopc, Soct, Dtpl, Dtmoi, Loaidt, Lrd, Kt, PX, QH, TT, loaibd, Count };
}
// Fields of cds_tgdt.
namespace tgdt {
enum : int { Madvhc, Khu, soto, dtcong, dtbao, dttru };
}

class TFQlThuaB1 : public BookDialog {
 public:
  TFQlThuaB1();
  ~TFQlThuaB1() override;

  table::Table cds_qlthuaB;
  table::Table cds_tgdt;
  ChangedWalk changedWalk{cds_qlthuaB, hsb::Kt, hsb::Count};  // QlThuaB_KtCapnhatThua

  // Form state (the action code and the changes-pending flag are
  // BookDialog's).
  int counter = 0;           // highest Soql pushed or given since CreateForm
  bool editing = false;      // on while the dialog is shown
  bool cellEdit = false;     // the calculator took a cell's text

  // The administrative unit list at the top of the dialog (filled by no
  // operation).
  table::Table cds_dvhc;

  // ---- dialog controls ----
  ui::DataSource DS1{*this, "DS1", &cds_qlthuaB};
  ui::DataSource DS2{*this, "DS2", &cds_tgdt};
  ui::DataSource DS3{*this, "DS3", &cds_dvhc};
  ui::DBGrid DBG1{*this, "DBG1"};        // the parcel book, editable
  ui::DBGrid DBGrid2{*this, "DBGrid2"};  // sheet totals
  ui::DBGrid DBGrid1{*this, "DBGrid1"};  // administrative units, disabled
  ui::Label Label2{*this, "Label2"};     // area kind legend
  ui::Label Label1{*this, "Label1"};
  ui::Edit ETimTo{*this, "ETimTo"};
  ui::Edit ETimsocu{*this, "ETimsocu"};
  ui::CheckBox cb_congtru{*this, "cb_congtru"};
  ui::Edit E_congtru{*this, "E_congtru"};
  ui::Label lTri{*this, "lTri"};
  ui::Label Lsodong{*this, "Lsodong"};  // row count
  ui::Label Lghichu{*this, "Lghichu"};  // area totals
  ui::CheckBox cb_font{*this, "cb_font"};
  ui::Button Button1{*this, "Button1"};  // Close
  ui::Button Button3{*this, "Button3"};  // Acad
  ui::Button Button2{*this, "Button2"};  // Cancel (hidden)
  ui::MainMenu MainMenu1{*this, "MainMenu1"};

  // What CreateForm does on the first call (indexes) and on every call.
  void addIndexes();
  void reset();

  // QlThuaB_ShowForm: shows the dialog modally, returns the action code.
  int showDialog();

  // ---- the dialog's commands ----
  void cmdClose(int code);                // "Close" (1) and "Acad" (2)
  void cmdSelectLabels();                 // 11
  void cmdWriteNumbers();                 // 16
  void cmdAreaIndexTable();               // 19
  void cmdDiscardChanges();               // 18
  void replaceAndFilter();                // "Thay thế và lọc dữ liệu" with TFQlThuaB2
  void clearFilter();                     // "Thôi lọc dữ liệu"
  void freeImport();                      // "Bổ sung dữ liệu tự do từ file text" with TFQlThuaB3
  bool readFreeImport(const std::string &path, std::string *report, std::string *error = nullptr);
  void search();                          // Enter in ETimTo / ETimsocu
  void calculate();                       // Enter in E_congtru
  void takeCellText();                    // double click on a cell of DBG1
  void switchFont();                      // cb_font

  // Record lines.
  std::string recordLine(bool ktAsZero) const;  // current record; empty when nothing is in view
  void pushLine(std::string_view line);         // QlThuaB_AcadToDp

  // Stores the record being edited. Any post of cds_qlthuaB while the
  // editing flag is on marks the record changed (Kt = 1) and switches the
  // changes-pending flag on.
  bool save();
  // Shows "Số dòng : " and the records in view.
  void showRowCount();

  // ---- operations (the dialog's menu) ----
  void zeroPadding();           // pads numeric socu / Soct, default order, "khu>0" added to the filter
  void stripLeadingZeros();
  void renumber();              // management numbers 1, 2, ... in the current order
  void splitNumbersRoadsCanals();
  void roundNewAreas();
  void addToNewAreas();
  enum class Total { Allocated, TakenBack, Remaining, All };
  double areaTotal(Total which);   // sum of effective areas; shown in Lghichu
  void checkSplitAreas();
  void totalsByZoneAndSheet();
  void areaBook();
  bool writeAreaBook(const std::string &path, std::string *error);
  void importLegalAreas();
  bool readLegalAreas(const std::string &path, std::string *error);
  void exportTable();
  bool writeTable(const std::string &path, std::string *error);

  // ---- exports that change many records ----
  void replaceFromHost(std::string_view fieldName, std::string_view value);  // QlThuaB_ThaythedltuCAD
  void zoneToOne();                                                          // QlThuaB_khubang1
  std::string balanceArea(int khu, double target, double tolerance);         // QlThuaB_BinhsaiDientich

 private:
  table::Table &bookTable() override { return cds_qlthuaB; }
  void buildDialog();
  void buildMenu();
  MenuItems menu_{*this};
  void computeDifference();  // dttru of cds_tgdt, on a change of dtcong or dtbao
  bool dttruRule_ = true;    // off while the totals keep typed enclosing areas
};

// Registers the dialog's window layout (once; TFQlThuaB1_layout.cpp).
bool registerBookLayout();

// The library-wide forms of the parcel book.
TFQlThuaB1 *bookForm();           // null before QlThuaB_CreateForm
TFQlThuaB1 &ensureBookForms();    // creates TFQlThuaB1, TFQlThuaB2 and TFQlThuaB3 when missing

}  // namespace land::parcel_book
