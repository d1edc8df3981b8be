// TFltla38, "Layer": the drawing layer of an existing-house survey item with
// its floors and mezzanines, or a layer group of the record-A map.
#pragma once

#include <array>
#include <memory>

#include "ui/ui.h"

namespace land::catalogs {

class TFltla38 : public ui::Form {
 public:
  TFltla38();

  ui::PageControl PageControl1{*this, "PageControl1"};
  ui::TabSheet TabSheet1{*this, "TabSheet1", PageControl1};
  ui::TabSheet TabSheet2{*this, "TabSheet2", PageControl1};
  ui::RadioGroup rg1{*this, "rg1"};
  ui::ToolBar TB1{*this, "TB1"};
  ui::ToolBar TB2{*this, "TB2"};
  std::array<std::unique_ptr<ui::ToolButton>, 9> floors;       // b01..b09: T1..T9
  std::array<std::unique_ptr<ui::ToolButton>, 9> mezzanines;   // b11..b19: G1..G9
  ui::CheckBox cb1{*this, "cb1"};
  ui::CheckBox cb2{*this, "cb2"};
  ui::Button OK1{*this, "OK1", "OK"};
  ui::Button CANCEL1{*this, "CANCEL1", "Cancel"};
  ui::RadioGroup RG2{*this, "RG2"};
  ui::Button OK2{*this, "OK2", "OK"};
  ui::Button CANCEL2{*this, "CANCEL2", "Cancel"};

  int whichOk = 0;  // 1 after OK1, 2 after OK2; kept when cancelled

  // The sum of the bits of the floor and mezzanine buttons that are down.
  int mask() const;
  // Presses every button whose bit is set in m (buttons already down stay down).
  void pressMask(int m);

 private:
  void enableFloors();
};

}  // namespace land::catalogs
