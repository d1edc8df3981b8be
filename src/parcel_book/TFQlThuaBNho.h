// The small parcel book: one record per HSB parcel label of a small job,
// without zones, administrative units or sheet totals.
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

// Fields of cds_qlThuaBNho, in table (and record line) order.
namespace hsbn {
enum : int { Acad, Soql, soto, socu, Sopc, soct, Loaird, dtpl, dtmoi, loaidt, kt, Count };
}

class TFQlThuaBNho : public BookDialog {
 public:
  TFQlThuaBNho();
  ~TFQlThuaBNho() override;

  table::Table cds_qlThuaBNho;
  ChangedWalk changedWalk{cds_qlThuaBNho, hsbn::kt, hsbn::Count};  // QlThuaBNho_KtCapnhatThua

  int counter = 0;  // highest Soql pushed or given since CreateForm

  ui::DataSource DataSource1{*this, "DataSource1", &cds_qlThuaBNho};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::Label Lghichu{*this, "Lghichu"};
  ui::CheckBox CB_Font{*this, "CB_Font"};
  ui::Button BAcad{*this, "BAcad"};
  ui::Button BOK{*this, "BOK"};
  ui::Button BCancel{*this, "BCancel"};
  ui::MainMenu MainMenu1{*this, "MainMenu1"};

  void reset();  // QlThuaBNho_CreateForm on every call
  int showDialog();
  std::string recordLine(bool ktAsZero) const;
  void pushLine(std::string_view line);

  // ---- the dialog's commands ----
  void renumber();
  void splitNumbersRoadsCanals();
  enum class Total { Used, TakenBack, Remaining };
  double areaTotal(Total which);
  void roundNewAreas();
  void cmdSelectLabels();   // 11

 private:
  table::Table &bookTable() override { return cds_qlThuaBNho; }
  void buildDialog();
  MenuItems menu_{*this};
};

TFQlThuaBNho *smallBookForm();      // null before it is created
TFQlThuaBNho &ensureSmallBookForm();

}  // namespace land::parcel_book
