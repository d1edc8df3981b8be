// The report dialog TFbgbieu: the annex run's choices. Created with the
// parcel register and released by FreeFormBd1.
#pragma once

#include "ui/ui.h"

namespace land::reports {

// "Thống kê diện tích theo mẫu": which annexes to write, for which sheets,
// and whether to save them as files.
class TFbgbieu : public ui::Form {
 public:
  TFbgbieu();

  ui::Label Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"};
  ui::Edit Epx{*this, "Epx"}, Eqh{*this, "Eqh"}, Ett{*this, "Ett"};
  ui::CheckBox Bg12b{*this, "Bg12b"}, Bg13b{*this, "Bg13b"}, Bg14{*this, "Bg14"}, bg15{*this, "bg15"},
      bg15b{*this, "bg15b"};
  ui::CheckBox Rb13a1{*this, "Rb13a1"}, Rb13a2{*this, "Rb13a2"};
  ui::Label Label4{*this, "Label4"};
  ui::CheckListBox clb_pl13a{*this, "clb_pl13a"};
  ui::Button Button4{*this, "Button4"}, Button3{*this, "Button3"};
  ui::CheckBox cb_save{*this, "cb_save"};
  ui::Edit Efname{*this, "Efname"};
  // The workbooks written in Unicode, for machines without the 8-bit fonts.
  ui::CheckBox cb_unicode{*this, "cb_unicode"};
  ui::Button Button1{*this, "Button1"}, Button2{*this, "Button2"};

  void Rb13a1Click();
  void Rb13a2Click();
  void cb_saveClick();
  void Button4Click();
  void Button3Click();
};

// The dialog, created on first use.
TFbgbieu &bgbieu();

}  // namespace land::reports
