// TFAddfiletext: the note text, its file list and the toolbar commands.
#include "catalogs/TFAddfiletext.h"

#include <vector>

#include "base/file_failure.h"
#include "base/vntext.h"
#include "catalogs/common.h"
#include "frame/file_failure.h"
#include "ui/layout.h"

namespace land::catalogs {
namespace {

// Marker lines name files; on Windows file names ignore case.
bool sameMarker(std::string_view a, std::string_view b) {
#ifdef _WIN32
  return ui::sameText(a, b);
#else
  return a == b;
#endif
}

}  // namespace

// Wires the toolbar to the note text in Memo1 and to lb1, the list of marker lines found in it.
// The two must keep the same files in the same order, because removeSelectedFile finds where one
// block ends by looking for the marker of the next list entry.
TFAddfiletext::TFAddfiletext() : Form("TFAddfiletext", TV3("Nhớ văn bản vào bản vẽ")) {
  Label1.setCaption(TV3("Chức năng này cho phép lưu văn bản dạng text vào file bản vẽ. Văn bản này chỉ tồn "
                        "tại trong file bản vẽ gốc. Khi Insert bản vẽ này vào bản vẽ khác, văn bản này sẽ "
                        "không được Insert theo."));
  TBThemfile.setCaption(TV3("Thêm file"));
  TBXoatheofile.setCaption(TV3(" Xóa theo file "));
  TBXoatatca.setCaption(TV3("Xóa tất cả"));
  TBSave.setCaption(TV3("Save tất cả"));
  TBLuu.setCaption(TV3(" Lưu vào bản vẽ "));
  for (ui::ToolButton *b : {&TBThemfile, &TBXoatheofile, &TBXoatatca, &TBSave, &TBLuu, &TBClose})
    b->setParent(&ToolBar1);
  Memo1.readOnly = true;
  Memo1.setFont(".VnCourier NewH", 10);

  TBThemfile.onClick = [this] { addFile(); };
  TBXoatheofile.onClick = [this] { removeSelectedFile(); };
  TBXoatatca.onClick = [this] { clearAll(); };
  TBSave.onClick = [this] { saveAll(); };
  // Storing in the drawing is left to the caller: the handler just records the decision and ends
  // the dialog. saveDecision is set before the modal result, so it already holds when the dialog
  // closes.
  TBLuu.onClick = [this] {
    saveDecision = 1;
    setModalResult(ui::mrOk);
  };
  TBClose.onClick = [this] {
    saveDecision = 0;
    setModalResult(ui::mrCancel);
  };
}

void TFAddfiletext::clearAll() {
  Memo1.clear();
  lb1.items().clear();
}

bool TFAddfiletext::isMarker(std::string_view line) {
  // The empty test comes first because front() and back() are undefined on an empty view. "[]"
  // passes; a lone "[" does not.
  return !line.empty() && line.front() == '[' && line.back() == ']';
}

void TFAddfiletext::addLine(std::string_view line) {
  Memo1.lines().add(line);
  if (isMarker(line)) lb1.items().add(line);
}

int TFAddfiletext::findMarker(const std::string &marker, int from) const {
  const ui::StringList &lines = Memo1.lines();
  for (int i = from < 0 ? 0 : from; i < lines.count(); ++i)
    if (sameMarker(lines[i], marker)) return i;
  return -1;
}

void TFAddfiletext::addFile() {
  ui::FileDialog dlg;
  dlg.filter = "File text (*.txt)|*.txt|Tat ca cac file (*.*)|*.*";
  if (!ui::openDialog(dlg)) return;
  std::string marker = "[" + dlg.fileName + "]";
  if (findMarker(marker, 0) >= 0) {
    ui::messageBox("File [" + dlg.fileName + "]" + " da co", ui::applicationTitle(), ui::MB_OK);
    return;
  }
  // The file is read into a local list first, so a failed read leaves both the note and the file
  // list as they were.
  std::vector<std::string> lines;
  std::string error;
  if (!readTextLines(dlg.fileName, lines, &error)) {
    frame::showFileFailure(base::FileAccess::Read, dlg.fileName, error);
    return;
  }
  ui::StringList &memo = Memo1.lines();
  memo.add("");
  memo.add(marker);
  memo.add("");
  for (const std::string &l : lines) memo.add(l);
  lb1.items().add(marker);
}

void TFAddfiletext::removeSelectedFile() {
  int sel = lb1.itemIndex();
  if (sel < 0 || sel >= lb1.items().count()) return;
  std::string marker = lb1.items()[sel];
  int from = findMarker(marker, 0);
  if (from < 0) return;  // the marker is not in the text: nothing to remove
  int to = Memo1.lines().count();
  if (sel + 1 < lb1.items().count()) {
    to = findMarker(lb1.items()[sel + 1], from + 1);
    // Without the next file's marker the end of this file is unknown: keep all.
    if (to < 0) return;
  }
  // The remaining lines are copied out before assign replaces the list that the reference points
  // to.
  std::vector<std::string> kept;
  const ui::StringList &lines = Memo1.lines();
  for (int i = 0; i < lines.count(); ++i)
    if (i < from || i >= to) kept.push_back(lines[i]);
  Memo1.lines().assign(kept);
  lb1.items().remove(sel);
  // With no selection left, another click on the command does nothing until a file is chosen
  // again.
  lb1.setItemIndex(-1);
}

// Writes the whole note to one text file, marker and blank lines included, so the blocks stay
// recognisable in it.
void TFAddfiletext::saveAll() {
  ui::FileDialog dlg;
  dlg.defaultExt = "txt";
  dlg.filter = "File text (*.txt)|*.txt|Tat ca cac file (*.*)|*.*";
  dlg.overwritePrompt = true;
  if (!ui::saveDialog(dlg)) return;
  writeTextLines(dlg.fileName, Memo1.lines().all());
}

namespace {
// The explanation on top, the commands in the tool bar (those that end the
// dialog at its right end), the note text filling the window beside the list
// of its files.
using namespace ui::layout;
Node formLayout() {
  Node root = col(ctl("Label1", 340, 24).fills(),
                  box("ToolBar1", row(ctl("TBThemfile"), ctl("TBXoatheofile"), ctl("TBXoatatca"), ctl("TBSave"),
                                      space().grows(), ctl("TBLuu"), ctl("TBClose"))
                                      .spaced(2))
                      .fills(),
                  row(ctl("Memo1", 260, 170).grows().fills(), ctl("lb1", 120, 0).fills()).grows());
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFAddfiletext", formLayout(), true);
}  // namespace

}  // namespace land::catalogs
