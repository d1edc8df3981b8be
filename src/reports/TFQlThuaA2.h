// The report dialog TFQlThuaA2: the columns of the chosen-column list.
// Created with the parcel register and released by FreeFormBd1.
#pragma once

#include <array>

#include "ui/ui.h"

namespace land::reports {

// "Bảng lựa chọn": the 19 columns a chosen-column list may hold.
class TFQlThuaA2 : public ui::Form {
 public:
  TFQlThuaA2();
  static constexpr int kItems = 19;

  ui::Label Label1{*this, "Label1"};
  ui::CheckListBox clb1{*this, "clb1"};
  ui::CheckBox CheckBox1{*this, "CheckBox1"};
  // The list written in Unicode, for machines without the 8-bit fonts.
  ui::CheckBox cb_unicode{*this, "cb_unicode"};
  ui::Button Button1{*this, "Button1"}, Button2{*this, "Button2"};
};

// The dialog, created on first use.
TFQlThuaA2 &qlThuaA2();

// The column choice last confirmed in TFQlThuaA2 (all off at first), kept
// until the parcel register is released.
std::array<bool, TFQlThuaA2::kItems> &keptColumnChoice();

}  // namespace land::reports
