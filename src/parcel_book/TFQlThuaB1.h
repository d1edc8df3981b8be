// The parcel book form: the HSB table cds_qlthuaB, the sheet totals table
// cds_tgdt, the form's state and the operations its dialog runs.
#pragma once

#include <string>
#include <string_view>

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

class TFQlThuaB1 : public ui::Form {
 public:
  TFQlThuaB1();
  ~TFQlThuaB1() override;

  table::Table cds_qlthuaB;
  table::Table cds_tgdt;

  // Form state.
  int counter = 0;           // highest Soql pushed or given since CreateForm
  int actionCode = 0;        // set by the closing commands
  bool changesPending = false;
  bool editing = false;      // on while the dialog is shown
  bool cellEdit = false;     // the calculator took a cell's text

  ui::Label Lghichu{*this, "Lghichu"};  // area totals
  ui::Label Lsodong{*this, "Lsodong"};  // row count

  // What CreateForm does on the first call (indexes) and on every call.
  void addIndexes();
  void reset();

  // QlThuaB_ShowForm: shows the dialog modally, returns the action code.
  int showDialog();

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
  void computeDifference();  // dttru of cds_tgdt, on a change of dtcong or dtbao
  bool dttruRule_ = true;    // off while the totals keep typed enclosing areas
};

// The library-wide forms of the parcel book.
TFQlThuaB1 *bookForm();           // null before QlThuaB_CreateForm
TFQlThuaB1 &ensureBookForms();    // creates TFQlThuaB1, TFQlThuaB2 and TFQlThuaB3 when missing

}  // namespace land::parcel_book
