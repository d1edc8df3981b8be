// The land-use planning table: one record per planning label of the drawing
// (current and planned land-use code, planning period, area). The form lives
// until the library is unloaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parcel_book/book_common.h"
#include "table/table.h"
#include "ui/ui.h"

namespace land::parcel_book {

// Fields of cds_Qhsdd1, in table order; the record line holds the first six.
namespace qh {
enum : int { Acad, soql, dt, Maht, Maqh, Kyqh, kt, LineFields = 6 };
}

class TFqhsdd : public ui::Form {
 public:
  TFqhsdd();
  ~TFqhsdd() override;
  // The indexes, made once when the form is created: in the order of
  // Qhsdd_CreateForm (IDsoql current), or of Qhsdd_ShowForm (IDkyqh current).
  void addIndexes(bool byCreateForm);

  table::Table cds_Qhsdd1;
  int counter = 0;     // highest soql pushed or given since Qhsdd_CreateForm
  int returnCode = 0;  // 1 Close, 2 Acad; kept when the frame closes the dialog

  ui::DataSource DataSource1{*this, "DataSource1", &cds_Qhsdd1};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::ListBox ListBox1{*this, "ListBox1"};  // land-use codes, for reference only
  ui::Label Lghichu{*this, "Lghichu"};
  ui::Button BAcad{*this, "BAcad"};
  ui::Button BClose{*this, "BClose"};
  ui::MainMenu MainMenu1{*this, "MainMenu1"};

  void reset();  // Qhsdd_CreateForm on every call
  std::string recordLine() const;
  void pushLine(std::string_view line);

  // ---- the dialog's commands ----
  void renumber();
  enum class Total { All, Unplanned, Planned };
  double areaTotal(Total which);
  void exportText();
  bool writeText(const std::string &path, std::string *error);

 private:
  void buildDialog();
  MenuItems menu_{*this};
};

TFqhsdd *planningForm();                      // null before it is created
TFqhsdd &ensurePlanningForm(bool byCreateForm);

}  // namespace land::parcel_book
