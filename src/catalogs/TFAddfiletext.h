// TFAddfiletext, "Nhớ văn bản vào bản vẽ": text files kept inside a drawing.
// The note text is a list of lines; each added file is a block of an empty
// line, the marker line "[path]", an empty line and the file's lines.
#pragma once

#include <string>

#include "ui/ui.h"

namespace land::catalogs {

class TFAddfiletext : public ui::Form {
 public:
  TFAddfiletext();

  ui::Label Label1{*this, "Label1"};
  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton TBThemfile{*this, "TBThemfile", "", &ToolBar1};
  ui::ToolButton TBXoatheofile{*this, "TBXoatheofile", "", &ToolBar1};
  ui::ToolButton TBXoatatca{*this, "TBXoatatca", "", &ToolBar1};
  ui::ToolButton TBSave{*this, "TBSave", "", &ToolBar1};
  ui::ToolButton TBLuu{*this, "TBLuu", "", &ToolBar1};
  ui::ToolButton TBClose{*this, "TBClose", "Close", &ToolBar1};
  ui::Memo Memo1{*this, "Memo1"};
  ui::ListBox lb1{*this, "lb1"};

  int saveDecision = 0;  // 1: store in the drawing, 0: close

  void clearAll();
  // Appends a line as it came from the drawing; a marker line joins the file list.
  void addLine(std::string_view line);
  static bool isMarker(std::string_view line);

  void addFile();
  void removeSelectedFile();
  void saveAll();

 private:
  // Index of the first note line equal to marker at or after from; -1 when none.
  int findMarker(const std::string &marker, int from) const;
};

}  // namespace land::catalogs
