// Height points: spot heights with the class of their height and how common
// that class is, so that rare (suspicious) heights stand out.
#pragma once

#include <string>
#include <string_view>

#include "table/table.h"
#include "ui/ui.h"

namespace land::survey {

class TFqlcaodo1 : public ui::Form {
 public:
  TFqlcaodo1();

  enum { fHand = 0, fX, fY, fH, fKcd, fTl, fXoa };

  table::Table cds_caodo;
  double classWidth = 1;  // taken from E_kc by the class computation
  int result = 0;         // 1: show the current point in the drawing

  int addPoint(double first, double second, double height, std::string_view handle);
  // Class bounds (kcd) and class shares (tl) of every point.
  void computeClasses();

  ui::DataSource DS_caodo{*this, "DS_caodo", &cds_caodo};
  ui::DBGrid DBG_caodo{*this, "DBG_caodo"};
  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton ToolButton1;
  ui::ToolButton ToolButton2;
  ui::ToolButton ToolButton3;
  ui::ToolButton TB_Toacad;
  ui::Label Label1;
  ui::Edit E_kc{*this, "E_kc"};
  ui::Button Button1{*this, "Button1", "To Acad"};
  ui::Button Button2{*this, "Button2", "Close"};

 private:
  void closeWith(int r);
};

TFqlcaodo1 &caodoForm();

}  // namespace land::survey
