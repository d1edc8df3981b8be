// The command catalogue: the host's commands by group with a note and a
// picture each, kept in a table file the user edits in the same dialog.
#pragma once

#include <string>

#include "table/table.h"
#include "ui/ui.h"

namespace land::batch_tools {

class TFdslenh : public ui::Form {
 public:
  // file: the catalogue file, remembered and loaded; "" for none. A missing
  // file leaves an empty catalogue; an unreadable one is reported and leaves
  // an empty catalogue too, which save() writes over it only when the user
  // agrees.
  explicit TFdslenh(std::string file = {});
  ~TFdslenh() override;

  table::Table cds_cmd;
  const std::string &fileName() const { return file_; }

  ui::DataSource DS_cmd{*this, "DS_cmd", &cds_cmd};
  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton TBlenh{*this, "TBlenh", {}, &ToolBar1};
  ui::ToolButton TBlop{*this, "TBlop", {}, &ToolBar1};
  ui::ToolButton TBsave{*this, "TBsave", {}, &ToolBar1};
  ui::DBNavigator DBNavigator1{*this, "DBNavigator1"};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::Memo DBMemo1{*this, "DBMemo1"};
  ui::Image dbi1{*this, "dbi1"};
  ui::Button btRun{*this, "btRun"};
  ui::Button btClose{*this, "btClose"};

  // "Save dữ liệu": the whole table to the remembered file (asks for a name
  // when there is none; asks before replacing a file the catalogue did not
  // read or write). False when nothing was written.
  bool save();
  // cmd of the current record; "" on an empty table.
  std::string currentCommand() const;

 private:
  void showRecord();   // memo and picture follow the current record
  void memoEdited();   // the memo's text into ghichu
  std::string file_;
  bool fileIsOurs_ = false;  // file_ was loaded or written by this catalogue
  bool syncing_ = false;
};

// The catalogue form, created at the first call with file (null: none).
TFdslenh &ensureDslenhForm(const char *file);
TFdslenh *dslenhForm();

}  // namespace land::batch_tools
