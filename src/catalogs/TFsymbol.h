// TFsymbol, "Các ký hiệu địa chính": the cadastral point symbols the host
// inserts, each mapped to a drawing block, and how the symbol height scales.
#pragma once

#include <string>

#include "catalogs/pictures.h"
#include "table/table.h"
#include "ui/ui.h"

namespace land::catalogs {

class TFsymbol : public ui::Form {
 public:
  TFsymbol();

  table::Table cds_Kh;
  ui::DataSource DS1{*this, "DS1", &cds_Kh};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::DBNavigator DBNavigator1{*this, "DBNavigator1"};
  ui::ListView lv1{*this, "lv1"};
  ui::RadioGroup rgtlcao{*this, "rgtlcao"};
  ui::Edit Etlcao{*this, "Etlcao"};
  ui::Edit Etlbd{*this, "Etlbd"};
  ui::RadioGroup rg1{*this, "rg1"};
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};
  const std::vector<Picture> &ImageList1;

  // Empties the symbol table and fills it with the 28 built-in symbols.
  void fillDefaults();
  // The code of the selected picture (its caption up to the first blank);
  // false when no picture is selected.
  bool selectedCode(std::string &code) const;
  // The block of code, found by IDms; false when the code is not in the table.
  bool blockOf(const std::string &code, std::string &block);

 private:
  void onPicture();
  void onHeightExit();
};

}  // namespace land::catalogs
