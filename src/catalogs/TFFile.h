// TFFile: the options dialog of drawing output (files to process, output of
// cadastral documents, layer and text rules, fonts, drawing checks). No
// export reads its settings; ShowFfile returns only the modal result.
#pragma once

#include <array>
#include <memory>

#include "table/table.h"
#include "ui/ui.h"

namespace land::catalogs {

class TFFile : public ui::Form {
 public:
  TFFile();

  ui::DriveComboBox DriveComboBox1{*this, "DriveComboBox1"};
  ui::DirectoryListBox DirectoryListBox1{*this, "DirectoryListBox1"};
  ui::FileListBox FileListBox1{*this, "FileListBox1"};
  ui::Button BSelectAll{*this, "BSelectAll", "Select All"};
  ui::CheckBox CBCosave{*this, "CBCosave"};
  ui::PageControl PageControl1{*this, "PageControl1"};
  ui::TabSheet TSXuat{*this, "TSXuat", PageControl1};
  ui::TabSheet TSLayer{*this, "TSLayer", PageControl1};
  ui::TabSheet TSText{*this, "TSText", PageControl1};
  ui::TabSheet TSFonts{*this, "TSFonts", PageControl1};
  ui::TabSheet TSLinhtinh{*this, "TSLinhtinh", PageControl1};
  std::array<std::unique_ptr<ui::CheckBox>, 5> process;  // "Có xử lý phần này" of each page
  ui::CheckListBox CLBXuat{*this, "CLBXuat"};
  ui::RadioGroup RGXuat{*this, "RGXuat"};
  table::Table cdsLayer;
  ui::DataSource DSLayer{*this, "DSLayer", &cdsLayer};
  ui::DBGrid DBGLayer{*this, "DBGLayer"};
  table::Table cdsText;
  ui::DataSource DSText{*this, "DSText", &cdsText};
  ui::DBGrid DBGText{*this, "DBGText"};
  ui::ListBox LBFonts{*this, "LBFonts"};
  ui::CheckListBox CLBLinhtinh{*this, "CLBLinhtinh"};
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};
};

}  // namespace land::catalogs
