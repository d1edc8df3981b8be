// The point store: numbered survey points of a drawing with searches by
// number, handle and exact position, the duplicate scan, deletion marks set in
// the dialog, and a small table of grid positions.
#pragma once

#include <string>
#include <string_view>

#include "table/table.h"
#include "ui/ui.h"

namespace land::survey {

class TFQlPoint : public ui::Form {
 public:
  TFQlPoint();

  // Field numbers of CDS_Point.
  enum { fSohieu = 0, fHand, fX, fY, fCap, fXoa };
  static constexpr int kSohieuSize = 15;
  static constexpr int kHandSize = 7;

  table::Table CDS_Point;
  table::Table cds_qltoadobatky;

  // Dialog result: 0 when created, set by the buttons, kept between showings.
  int result = 0;

  // ---- store operations ----
  void khoidong();  // empties the points and the duplicate lists
  void addPoint(std::string_view number, std::string_view handle, double x, double y);
  void buildIndexes();
  void dropIndexesAndEmpty();
  // Duplicate scan: fills both lists; true when a repeat was found.
  bool scanDuplicates();
  void clearDuplicateLists();
  // Selects the index (defining it when missing).
  void selectIndex(std::string_view name);
  // Exact searches; the found record becomes current.
  bool findNumber(std::string_view number);
  bool findHandle(std::string_view handle);
  bool findPosition(double x, double y);
  // Selects "IDXOA" and goes to its first record: true when it is marked.
  bool firstMarked();
  void clearMarks();
  void toggleMark();

  // ---- grid positions ----
  void gridStart();
  int gridFind(int x, int y, int step);
  int gridAdd(int x, int y, int step);

  // ---- dialog ----
  ui::DataSource DataSource1{*this, "DataSource1", &CDS_Point};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton TB_Kiemtra;
  ui::ToolButton ToolButton2;
  ui::ToolButton TBTimSh;
  ui::Edit Etimsh{*this, "Etimsh"};
  ui::Label Label1;
  ui::ComboBox CBTrungSH{*this, "CBTrungSH", ui::ComboStyle::Simple};
  ui::ComboBox CBTrungTD{*this, "CBTrungTD", ui::ComboStyle::Simple};
  ui::CheckBox CBToAcad;
  ui::Button Button1;
  ui::Button Button2;

 private:
  void buildDialog();
  void onRepeatedNumberChosen();
  void onRepeatedPositionChosen();
};

// The library-wide point store form (created on first use).
TFQlPoint &qlPointForm();
TFQlPoint *qlPointFormIfAny();

}  // namespace land::survey
