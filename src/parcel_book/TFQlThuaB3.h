// The parcel book's column choice for a free text import: which fields a
// text file holds, in which column, the separator and the link column.
#pragma once

#include <array>

#include "ui/ui.h"

namespace land::parcel_book {

class TFQlThuaB3 : public ui::Form {
 public:
  TFQlThuaB3();

  static constexpr int kColumns = 10;
  // The check boxes CheckBox1..10 and column numbers UpDown1..10.
  std::array<ui::CheckBox *, kColumns> cbs{};
  std::array<ui::SpinEdit *, kColumns> uds{};
  ui::RadioGroup RGTach{*this, "RGTach"};  // separator kind: space, TAB, comma, semicolon
  ui::RadioGroup RGLk{*this, "RGLk"};      // link column: old or official number
  ui::Button BOK{*this, "BOK"};
  ui::Button BCancel{*this, "BCancel"};

  // Links the check boxes and column numbers into their arrays (done once,
  // when the parcel book forms are created).
  void linkColumns();
  // The checks of OK: no column above 15, the link field among the chosen
  // ones. False after telling the user.
  bool choicesValid();

 private:
  std::array<std::unique_ptr<ui::CheckBox>, kColumns> boxes_;
  std::array<std::unique_ptr<ui::SpinEdit>, kColumns> numbers_;
};

}  // namespace land::parcel_book
