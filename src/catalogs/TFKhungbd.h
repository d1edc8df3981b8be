// TFKhungbd, "Tạo mẫu và vẽ khung bản đồ": the library of map frame templates
// (template table cdsMau, master of the object table cds1) and the frame
// settings the host draws with.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/table.h"
#include "ui/ui.h"

namespace land::catalogs {

// Registers the dialog's layout (TFKhungbd_layout.cpp); the form calls it.
bool registerKhungbdLayout();

class TFKhungbd : public ui::Form {
 public:
  TFKhungbd();
  ~TFKhungbd() override;

  table::Table cdsMau;
  table::Table cds1;
  ui::DataSource DSMau{*this, "DSMau", &cdsMau};
  ui::DataSource DS1{*this, "DS1", &cds1};
  ui::DBGrid DBGrid2{*this, "DBGrid2"};  // templates
  ui::DBNavigator DBNavigator2{*this, "DBNavigator2"};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};  // objects of the current template
  ui::DBNavigator DBNavigator1{*this, "DBNavigator1"};
  ui::Edit DBEGhichu{*this, "DBEGhichu"};  // the note of a TEXT or __MAU row
  ui::Edit DBEs9{*this, "DBEs9"};          // its text

  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton topen1{*this, "topen1", "Open", &ToolBar1};
  ui::ToolButton Tsave1{*this, "Tsave1", "Save", &ToolBar1};
  ui::ToolButton TB_SXtheoSTT{*this, "TB_SXtheoSTT", "SX->STT", &ToolBar1};
  ui::ToolButton TB_sxdongtinh{*this, "TB_sxdongtinh", "SX->TC", &ToolBar1};
  ui::ToolButton TB_SXloaidt{*this, "TB_SXloaidt", "", &ToolBar1};
  ui::ToolButton TB_SXtheoloaivadong{*this, "TB_SXtheoloaivadong", "", &ToolBar1};
  ui::CheckBox cbfont{*this, "cbfont"};

  ui::Edit Emausotl{*this, "Emausotl"};
  ui::CheckBox CB_Vekhtrong{*this, "CB_Vekhtrong"};
  ui::Edit Edodaykhtrong{*this, "Edodaykhtrong"};
  ui::CheckBox CB_Vekhngoai{*this, "CB_Vekhngoai"};
  ui::Edit Edodaykhngoai{*this, "Edodaykhngoai"};
  ui::Edit Ekhungngang{*this, "Ekhungngang"};
  ui::Edit Ekhungdoc{*this, "Ekhungdoc"};
  ui::Edit Ekc2khung{*this, "Ekc2khung"};
  ui::CheckBox CB_Veluoi{*this, "CB_Veluoi"};
  ui::Edit Ekhoangcachluoi{*this, "Ekhoangcachluoi"};
  ui::CheckBox CB_VeXbenduoi{*this, "CB_VeXbenduoi"};
  ui::CheckBox CB_veXbentren{*this, "CB_veXbentren"};
  ui::CheckBox CB_VeYbentrai{*this, "CB_VeYbentrai"};
  ui::CheckBox CB_VeYbenphai{*this, "CB_VeYbenphai"};
  ui::Edit EDocaotextluoi{*this, "EDocaotextluoi"};
  ui::ComboBox LBTstyle{*this, "LBTstyle", ui::ComboStyle::DropDown};
  ui::CheckBox CB_Taodtcb{*this, "CB_Taodtcb"};
  ui::Edit ETylevedt{*this, "ETylevedt"};
  ui::RadioGroup RG_Vitri{*this, "RG_Vitri"};
  ui::CheckBox CB_xoadlcu{*this, "CB_xoadlcu"};
  ui::Label LDonvi{*this, "LDonvi"};
  std::vector<std::unique_ptr<ui::Label>> captionLabels;  // "L" + the box's name
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};

  // Line type names the line-type pick lists offer (from the host).
  ui::StringList lineTypes;

  // Adds one object from the host's TAB line (Khungbd_Add).
  void addObject(std::string_view line);
  // The next object line of the current template (Khungbd_LoaiNext).
  std::string nextObject(bool first);

  // Makes an object index current, keeping the view on the current template.
  void setObjectIndex(std::string_view name);
  // Template file commands.
  void openTemplateFile();
  void saveTemplateFile();
  // The save prompt: false when the command is to stop.
  bool savePrompt();

  const std::string &currentTemplate() const { return currentMau_; }
  bool unsaved() const { return dirty_; }

 private:
  void buildControls();
  void buildGrids();
  void createObjectIndexes();
  void applyMasterLink();
  void objectsChanged(table::Event e);
  void retitleColumns();
  void applyNewRowDefaults();
  void afterObjectPost();
  void syncEditors();
  void editorChanged(std::string_view field, const std::string &text);
  void applyFont();
  bool writeObjects(const std::string &path);
  void rebuildTemplates();

  std::string fileName_;      // last opened or saved through the save prompt
  std::string currentMau_ = "A1";
  bool dirty_ = false;
  bool tracking_ = false;
  bool linked_ = true;        // the object table shows the current template only
  bool inDefaults_ = false;
  bool syncing_ = false;
  bool postPending_ = false;
  bool adding_ = false;       // Khungbd_Add is writing a row
  std::string editMau_;       // template name of the row being edited
  std::string defaultsType_;  // object type the new row's defaults were set for
  table::State lastState_ = table::State::Browse;
  int masterListener_ = -1;
  int objectListener_ = -1;
};

}  // namespace land::catalogs
