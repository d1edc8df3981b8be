// TFKhungHSA, "Khung Ho so A": the title block of a record-A map sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace land::catalogs {

class TFKhungHSA : public ui::Form {
 public:
  TFKhungHSA();

  ui::Edit Etyle{*this, "Etyle"};
  ui::Edit EToso{*this, "EToso"};
  ui::Edit Esoto{*this, "Esoto"};
  ui::Edit EPhX{*this, "EPhX"};
  ui::Edit EQuH{*this, "EQuH"};
  ui::Edit Exoay{*this, "Exoay"};
  ui::Edit EY{*this, "EY"};
  ui::Edit EX{*this, "EX"};
  ui::Edit Ehtd{*this, "Ehtd"};
  ui::Edit Emuichieu{*this, "Emuichieu"};
  ui::Edit Eso{*this, "Eso"};
  ui::Edit Edvdd{*this, "Edvdd"};
  ui::Edit Edvkt{*this, "Edvkt"};
  ui::CheckBox CBMaABC{*this, "CBMaABC"};
  std::vector<std::unique_ptr<ui::Label>> captionLabels;  // "L" + the box's name
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};

  int lastResult = 0;  // modal result of the last show

  // The 13 fields joined by ";" (no separator after the last).
  std::string fields() const;
};

}  // namespace land::catalogs
