// TFloaird, the "Text" dialog: which land type or material text the host
// writes (from a VNI catalog, or the TCVN3 HSA codes), how it is placed, and
// with which text style and height.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace land::catalogs {

class TFloaird : public ui::Form {
 public:
  TFloaird();

  ui::ComboBox CBLoaird{*this, "CBLoaird", ui::ComboStyle::Simple};
  ui::ListBox LBTstyle{*this, "LBTstyle"};
  ui::Label Ltstyle{*this, "Ltstyle", "[standard]"};
  ui::RadioGroup RGchonkieu{*this, "RGchonkieu"};
  ui::Label LCao{*this, "LCao"};
  ui::ComboBox CBCao{*this, "CBCao", ui::ComboStyle::DropDown};
  ui::CheckBox ChBviettac{*this, "ChBviettac"};
  ui::CheckBox ChBdatgoc0{*this, "ChBdatgoc0"};
  ui::CheckBox cbfont{*this, "cbfont"};
  ui::CheckBox CBLoaiHsa{*this, "CBLoaiHsa"};
  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  std::vector<std::unique_ptr<ui::ToolButton>> letterButtons;  // toolbar order
  ui::Edit et{*this, "et"};
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};
  ui::Button Add{*this, "Add", "Add"};
  ui::Button Delete{*this, "Delete", "Delete"};
  ui::Button Open{*this, "Open", "Open"};
  ui::Button Save{*this, "Save", "Save"};
  std::string saveFileName = "vietchu.txt";  // the save dialog's proposed name

  // The current land type text: the edit line up to its first CR.
  std::string currentText() const;
  // The text for the host: the abbreviation rule applied to currentText().
  std::string resultText() const;

  // Replaces every item (kept sorted by the list), keeping the edit line.
  void setItems(const std::vector<std::string> &items);
  std::vector<std::string> items() const;
  // Fills the style list from the host's text (one name a line) and sets the
  // chosen style to its first line.
  void setStyles(std::string_view text);

  // Selects the first item whose first byte is one of bytes; nothing when none.
  void jumpTo(std::string_view bytes);

 private:
  void buildToolbar();
  void onAdd();
  void onDelete();
  void onOpen();
  void onSave();
  void applyFont();
  void switchHsa();
  void onEtAction();

  std::string landText_;            // remembered at each change of the edit line
  std::vector<std::string> saved_;  // the catalog while in HSA mode
  bool savedCatalog_ = false;
  bool savedFontFlag_ = false;
  bool inEt_ = false;
};

}  // namespace land::catalogs
