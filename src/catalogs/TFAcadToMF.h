// TFAcadToMF, "Chuyển bản vẽ theo định đạng phần mềm MicroStation và Famis":
// the MicroStation level of every layer and font number of every text style
// of a drawing handed on to MicroStation and Famis.
#pragma once

#include <string>

#include "table/table.h"
#include "ui/ui.h"

namespace land::catalogs {

class TFAcadToMF : public ui::Form {
 public:
  TFAcadToMF();
  ~TFAcadToMF() override;

  table::Table cdshdh;    // MicroStation fonts
  table::Table cdsfont;   // text style fonts of the drawing
  table::Table cdslayer;  // layers of the drawing
  ui::DataSource DShdh{*this, "DShdh", &cdshdh};
  ui::DataSource DSfont{*this, "DSfont", &cdsfont};
  ui::DataSource DSlayer{*this, "DSlayer", &cdslayer};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};  // layers
  ui::DBGrid DBGrid2{*this, "DBGrid2"};  // text style fonts
  ui::DBGrid DBGrid3{*this, "DBGrid3"};  // "Font định nghĩa trên Micro"
  ui::Label LTenfont{*this, "LTenfont"};
  ui::Label DBText1{*this, "DBText1"};  // the current MicroStation font's name, in that font
  ui::CheckBox cb_chuyentd{*this, "cb_chuyentd"};
  ui::CheckBox cb_chuyenpl{*this, "cb_chuyenpl"};
  ui::CheckBox cb_taodlbandau{*this, "cb_taodlbandau"};
  ui::Button Button3{*this, "Button3"};
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};

  // Where the conversion file is written: the fixed path on Windows, the
  // file "chuyen_acad_Famis.txt" in the current directory elsewhere.
  static std::string conversionFilePath();
  // The conversion file's text.
  std::string conversionText();
  // Writes the file and confirms; a write error shows the system's message.
  void writeConversionFile();

  // Iteration of a table by name order (the LayerNext and FontNext walks).
  static std::string walk(table::Table &t, bool first, const char *nameField, const char *numberField,
                          int *number);

 private:
  int fontListener_ = -1;
};

}  // namespace land::catalogs
