// TFHatch, "Vẽ cấu trúc theo loại đất thông qua nhãn thửa": the user's table
// of hatch patterns per land type code, with angle and scale.
#pragma once

#include <string>

#include "catalogs/pictures.h"
#include "table/table.h"
#include "ui/ui.h"

namespace land::catalogs {

class TFHatch : public ui::Form {
 public:
  TFHatch();
  ~TFHatch() override;

  table::Table cds_Hatch;
  ui::DataSource DS1{*this, "DS1", &cds_Hatch};
  ui::DBGrid DBG1{*this, "DBG1"};
  ui::DBNavigator DBNavigator1{*this, "DBNavigator1"};
  ui::ListView lv1{*this, "lv1"};
  ui::RadioGroup rg1{*this, "rg1"};
  ui::Edit Etyle{*this, "Etyle"};
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};
  const std::vector<Picture> &ImageList1;

  // Position of the first picture whose caption contains code; -1 when none.
  int picturePosition(const std::string &code) const;

 private:
  void onPicture();
  void followMaso();

  int listener_ = -1;
  std::string masoSeen_;
  bool inFollow_ = false;
};

}  // namespace land::catalogs
