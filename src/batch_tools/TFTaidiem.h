// The point loading dialog: how the host reloads survey points, with two file
// browsers (control points, staff points) whose directories may be coupled.
#pragma once

#include <string_view>

#include "ui/ui.h"

namespace land::batch_tools {

class TFTaidiem : public ui::Form {
 public:
  TFTaidiem();

  ui::Label lbFile1{*this, "lbFile1"};
  ui::DriveComboBox DCB1{*this, "DCB1"};
  ui::DirectoryListBox DLB1{*this, "DLB1"};
  ui::FileListBox FLB1{*this, "FLB1"};
  ui::Button btChon1{*this, "btChon1"};
  ui::Label lbFile2{*this, "lbFile2"};
  ui::DriveComboBox DCB2{*this, "DCB2"};
  ui::DirectoryListBox DLB2{*this, "DLB2"};
  ui::FileListBox FLB2{*this, "FLB2"};
  ui::Button btChon2{*this, "btChon2"};
  ui::RadioGroup RgQm{*this, "RgQm"};
  ui::RadioGroup RGCt{*this, "RGCt"};
  ui::RadioGroup RgDh{*this, "RgDh"};
  ui::RadioGroup RGDatTM{*this, "RGDatTM"};
  ui::Button btOk{*this, "btOk"};
  ui::Button btCancel{*this, "btCancel"};

  // Points both browsers at the directory of path (a wildcard name in it
  // becomes both masks).
  void applyPath(std::string_view path);

 private:
  // Copies the drive and directory of one browser to the other.
  static void follow(ui::DirectoryListBox &from, ui::DirectoryListBox &to);
};

TFTaidiem &ensureTaidiemForm();

}  // namespace land::batch_tools
