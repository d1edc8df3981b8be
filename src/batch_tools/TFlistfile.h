// The file list and batch dialog: the user picks drawing files and a job; the
// host then reads the chosen files and command lines back one at a time.
#pragma once

#include <string>
#include <string_view>

#include "ui/ui.h"

namespace land::batch_tools {

// Update flag bits (cb_dltt, cb_dlhh, cb_dlmm).
enum : int { updAttributes = 1, updGeometry = 2, updPatterns = 4 };

class TFlistfile : public ui::Form {
 public:
  TFlistfile();

  ui::DriveComboBox DriveComboBox1{*this, "DriveComboBox1"};
  ui::DirectoryListBox DirectoryListBox1{*this, "DirectoryListBox1"};
  ui::FileListBox FileListBox1{*this, "FileListBox1"};
  ui::Label lb2{*this, "lb2"};
  ui::Button Button3{*this, "Button3"};
  ui::RadioGroup RGCacchucnang{*this, "RGCacchucnang"};
  ui::RadioGroup RGKieuin{*this, "RGKieuin"};
  ui::RadioGroup RGLoaihs{*this, "RGLoaihs"};
  ui::Label lbTylein{*this, "lbTylein"};
  ui::Edit Etylein{*this, "Etylein"};
  ui::Label lbSobanin{*this, "lbSobanin"};
  ui::SpinEdit SpinSobanin{*this, "SpinSobanin"};
  ui::GroupBox GBcapnhat{*this, "GBcapnhat"};
  ui::CheckBox cb_dltt{*this, "cb_dltt"};
  ui::CheckBox cb_dlhh{*this, "cb_dlhh"};
  ui::CheckBox cb_dlmm{*this, "cb_dlmm"};
  ui::GroupBox GBgoichucnangql{*this, "GBgoichucnangql"};
  ui::CheckBox cbQlthua{*this, "cbQlthua"};
  ui::CheckBox cbQlline{*this, "cbQlline"};
  ui::CheckBox cbQltoado{*this, "cbQltoado"};
  ui::Label lbLenh{*this, "lbLenh"};
  ui::Memo Memo1{*this, "Memo1"};
  ui::RadioGroup RGsave{*this, "RGsave"};
  ui::Button btOk{*this, "btOk"};
  ui::Button btCancel{*this, "btCancel"};

  int updateFlags = 0;   // bits updAttributes | updGeometry | updPatterns
  int dialogResult = 0;  // 1 OK, 0 Cancel, 2 double click in the file list

  // Points the lists at the directory of path; a wildcard name in it becomes
  // the file mask. The selection stays when nothing changes.
  void applyPath(std::string_view path);
  // Print scale: the whole number in Etylein, else 500.
  int printScale() const;
  // Names of the selected files, each followed by LF.
  std::string selectedNames() const;
  // Full path of the next selected file from the cursor (see Travetentungfile);
  // empty when there is none.
  std::string nextSelected(bool restart);
  // Line i of the command text; empty outside the lines.
  std::string commandLine(int i) const;

 private:
  void jobChanged();
  void updateBox(ui::CheckBox &box, int bit);
  int cursor_ = 0;
};

TFlistfile &ensureListfileForm();
TFlistfile *listfileForm();

}  // namespace land::batch_tools
