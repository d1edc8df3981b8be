// TFnoidung38, "Mau QD 38": the 31 content fields of one house-and-land
// certificate drawing, exchanged with the host as VNI text joined by "?".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace land::catalogs {

class TFnoidung38 : public ui::Form {
 public:
  TFnoidung38();

  ui::Edit soql{*this, "soql"};
  ui::Edit hoten{*this, "hoten"};
  ui::Edit sonha{*this, "sonha"};
  ui::Edit to_kp{*this, "to_kp"};
  ui::Edit snmoi{*this, "snmoi"};
  ui::ComboBox hientrang{*this, "hientrang", ui::ComboStyle::DropDown};
  ui::Edit lrd{*this, "lrd"};
  ui::Edit thua{*this, "thua"};
  ui::Edit toso{*this, "toso"};
  ui::Edit donam{*this, "donam"};
  ui::Edit dtdat{*this, "dtdat"};
  ui::Edit dtnha{*this, "dtnha"};
  ui::Edit dtsan{*this, "dtsan"};
  ui::Edit dtdatplg{*this, "dtdatplg"};
  ui::Edit dtnhaplg{*this, "dtnhaplg"};
  ui::Edit dtsanplg{*this, "dtsanplg"};
  ui::Memo dk1{*this, "dk1"};
  ui::Memo dk2{*this, "dk2"};
  ui::Memo dk3{*this, "dk3"};
  ui::Memo dk4{*this, "dk4"};
  ui::Edit benphai{*this, "benphai"};
  ui::Edit bentrai{*this, "bentrai"};
  ui::Edit phiasau{*this, "phiasau"};
  ui::ComboBox dove{*this, "dove", ui::ComboStyle::DropDown};
  ui::MaskEdit ngaydo{*this, "ngaydo", "##/##/####"};
  ui::Edit hdan{*this, "hdan"};
  ui::MaskEdit ngayhd{*this, "ngayhd", "##/##/####"};
  ui::Memo ghichu{*this, "ghichu"};
  ui::ComboBox cbtlsd{*this, "cbtlsd", ui::ComboStyle::DropDown};
  ui::Edit sotang{*this, "sotang"};
  ui::ComboBox Sohd{*this, "Sohd", ui::ComboStyle::DropDown};

  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton btdk1{*this, "btdk1", "1", &ToolBar1};
  ui::ToolButton btdk2{*this, "btdk2", "2", &ToolBar1};
  ui::ToolButton btdk3{*this, "btdk3", "3", &ToolBar1};
  ui::ToolButton btdk4{*this, "btdk4", "4", &ToolBar1};
  ui::ToolButton btghichu{*this, "btghichu", "5", &ToolBar1};
  ui::CheckBox CBsetdk{*this, "CBsetdk"};
  ui::ToolBar ToolBar2{*this, "ToolBar2"};
  ui::ToolButton Q2{*this, "Q2", "Q2", &ToolBar2};
  ui::ToolButton Q7{*this, "Q7", "Q7", &ToolBar2};
  ui::ToolButton Q12{*this, "Q12", "Q12", &ToolBar2};
  ui::Button OK{*this, "OK", "OK"};
  ui::Button Cancel{*this, "Cancel", "Cancel"};

  int lastResult = 0;  // modal result of the last show
  int flags = 0;       // content flags: bits of the blocks switched on

  // A content block: its toggle button, memo, flag bit and default text (VNI).
  struct Block {
    ui::ToolButton &button;
    ui::Memo &memo;
    int bit;
    std::string_view defaultText;
  };
  std::array<Block, 5> blocks;

  // The content fields in exchange order.
  std::string fieldText(int k) const;
  void setFieldText(int k, std::string_view text);
  static constexpr int kFieldCount = 31;

  // Reads the host's field text into the fields, then fills the defaults.
  void loadFields(std::string_view text);
  // The fields joined by "?".
  std::string exchangeText() const;
  // Puts the buttons of the blocks whose bit is set in f down (memos enabled,
  // empty ones with their default text), the others up.
  void showBlocks(int f);
  // The bits of the blocks whose button is down.
  int blocksDown() const;
  // Presses the district button of d (2, 7, 12; any other value: 2).
  void pressDistrict(int d);
  int district() const;
  // Sets CBsetdk without running its click.
  void checkSetdkQuietly();

 private:
  void buildControls();
  void readSiteData();
  void blockClicked(Block &b);
  void applySetdk();
  void enterPressed(ui::Control &c);
  void switchOnBlock(int index);
  std::vector<ui::Control *> fieldControls() const;
  std::vector<ui::Control *> enterOrder() const;

  bool quiet_ = false;
};

}  // namespace land::catalogs
