// TFloaird: controls, catalog contents and the text rules.
#include "catalogs/TFloaird.h"

#include "base/file_io.h"
#include "base/vntext.h"
#include "catalogs/common.h"
#include "catalogs/loaird_catalog.h"
#include "ui/layout.h"

namespace land::catalogs {

// Builds the dialog that picks a land type text and holds the rules that turn its edit line into
// the text for the host. The constructor fills the controls, loads a catalog and connects the
// handlers. The edit line of CBLoaird is the source: currentText cuts it at the first CR, and
// resultText then applies the abbreviation box. landText_ follows the edit line through the change
// handler and is also set by hand after a selection made in code.
TFloaird::TFloaird() : Form("TFloaird", "Text") {
  CBLoaird.setSorted(true);
  LBTstyle.setSorted(true);
  Ltstyle.setFont({"MS Sans Serif", 8, true});

  RGchonkieu.setCaption(TV3("Kiểu thể hiện"));
  RGchonkieu.items().assign({TV3("Tự do"), TV3("// Với line"), TV3("Trùng và // line"), TV3("Có -> chỉ vị trí"),
                             TV3("Có -> chỉ hướng"), TV3("Gạch chân"), TV3("Tăng lên 1"), TV3("Thay thế text"),
                             TV3("Vẽ text giữa 2 dt"), TV3("Thêm text vào sau"), TV3("Thêm text vào trước")});
  LCao.setCaption("Cao");
  CBCao.items().assign({"0.6", "0.8", "1.0", "1.2", "1.5", "1.8", "2.0", "2.2", "2.5", "3.0",
                        "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0", "12.0", "15.0", "18.0"});
  ChBviettac.setCaption(TV3("Viết tắc."));
  ChBdatgoc0.setCaption(TV3("Góc quay =0"));
  cbfont.setCaption(TV3("Mã ABC"));
  CBLoaiHsa.setCaption(TV3("Hồ sơ A"));
  ToolBar1.setFont("VNI-Times", 10);
  et.maxLength = 1;
  OK.modalResult = ui::mrOk;
  OK.isDefault = true;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;
  buildToolbar();
  applyFont();

  // First creation: mode 0 and the first item of the built-in catalog, then
  // the site's catalog file when there is one.
  RGchonkieu.setItemIndex(0);
  std::vector<std::string> builtin(builtinLandTypes().begin(), builtinLandTypes().end());
  setItems(builtin);
  CBLoaird.setItemIndex(0);
  landText_ = currentText();
  std::vector<std::string> lines;
  // setItems keeps the edit line, so the text picked from the built-in catalog stays even when the
  // file's list lacks it. If the file can't be read, the built-in catalog remains.
  if (readTextLines("vietchu.txt", lines)) setItems(lines);

  onShow = [this] { setActiveControl(&CBLoaird); };
  CBLoaird.onChange = [this] { landText_ = currentText(); };
  LBTstyle.onClick = [this] {
    // The index is checked because a click can come while no row is selected; the caption then
    // keeps the earlier style.
    int i = LBTstyle.itemIndex();
    if (i >= 0 && i < LBTstyle.items().count()) Ltstyle.setCaption(LBTstyle.items()[i]);
  };
  Add.onClick = [this] { onAdd(); };
  Delete.onClick = [this] { onDelete(); };
  Open.onClick = [this] { onOpen(); };
  Save.onClick = [this] { onSave(); };
  cbfont.onClick = [this] { applyFont(); };
  CBLoaiHsa.onClick = [this] { switchHsa(); };
  et.onChange = [this] { onEtAction(); };
  et.onEnter = [this] { onEtAction(); };
  et.onClick = [this] { onEtAction(); };
}

std::string TFloaird::currentText() const {
  const std::string &t = CBLoaird.text();
  // Without a CR, find gives npos and substr returns the whole text.
  return t.substr(0, t.find('\r'));
}

std::string TFloaird::resultText() const {
  std::string t = currentText();
  std::size_t eq = t.find('=');
  if (eq == std::string::npos) return t;
  // The split is at the first '=': "AB=Long name" gives "AB" when the box is checked and "Long
  // name" when it is not, and "a=b=c" gives "a" or "b=c". A text without '=' is returned whole in
  // both cases.
  return ChBviettac.checked() ? t.substr(0, eq) : t.substr(eq + 1);
}

void TFloaird::setItems(const std::vector<std::string> &items) {
  // Read before the items are replaced and written back after, so the edit line survives whatever
  // the replacement does to it.
  std::string text = CBLoaird.text();
  CBLoaird.items().assign(items);
  CBLoaird.setText(text);
}

std::vector<std::string> TFloaird::items() const { return CBLoaird.items().all(); }

void TFloaird::setStyles(std::string_view text) {
  std::vector<std::string> lines = splitTextLines(text);
  LBTstyle.items().assign(lines);
  // No row is selected although a style is chosen. The list is sorted, so the host's first line
  // need not be row 0: for "Z" then "A" the caption shows "Z".
  LBTstyle.setItemIndex(-1);
  // An empty list from the host leaves no chosen style.
  Ltstyle.setCaption(lines.empty() ? std::string() : lines.front());
}

void TFloaird::jumpTo(std::string_view bytes) {
  const ui::StringList &list = CBLoaird.items();
  for (int i = 0; i < list.count(); ++i) {
    const std::string &item = list[i];
    // Bytes are compared exactly, so case matters, and an empty item is skipped because it has no
    // first byte. With several bytes the first match in list order wins, not the first byte given.
    if (!item.empty() && bytes.find(item[0]) != std::string_view::npos) {
      CBLoaird.setItemIndex(i);
      landText_ = currentText();
      return;
    }
  }
}

namespace {
// The quick-jump letters with their one-letter box on top; the catalog list
// growing with the window, the placement modes beside it, then the text
// style list with the chosen style, the height and the flags; the catalog
// commands at the bottom left, the commit buttons at the bottom right.
using namespace ui::layout;
Node letters() {
  Node r = row().spaced(1);
  for (const char *name : {"ToolButton24", "ToolButton1",  "ToolButton2",  "ToolButton3",  "ToolButton4",
                           "ToolButton23", "ToolButton5",  "ToolButton6",  "ToolButton7",  "ToolButton8",
                           "ToolButton9",  "ToolButton10", "ToolButton11", "ToolButton12", "ToolButton13",
                           "ToolButton14", "ToolButton15", "ToolButton16", "ToolButton17", "ToolButton18",
                           "ToolButton19", "ToolButton20", "ToolButton21", "ToolButton22"})
    r.add(ctl(name));
  return r;
}
Node formLayout() {
  Node root = col(row(box("ToolBar1", letters()), ctl("et", 16)),
                  row(ctl("CBLoaird", 150, 160).grows().fills(), ctl("RGchonkieu").fills(),
                      col(ctl("LBTstyle", 90, 60).grows().fills(), ctl("Ltstyle", 90),
                          row(ctl("LCao"), ctl("CBCao", 45)).spaced(3), ctl("ChBviettac"), ctl("ChBdatgoc0"),
                          ctl("cbfont"), ctl("CBLoaiHsa"))
                          .fills())
                      .spaced(kGroupGap)
                      .grows(),
                  row(ctl("Add"), ctl("Delete"), ctl("Open"), ctl("Save"), space().grows(), ctl("OK"), ctl("Cancel")))
                  .spaced(kGroupGap);
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFloaird", formLayout(), true);
}  // namespace

}  // namespace land::catalogs
