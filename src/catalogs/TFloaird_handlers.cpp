// TFloaird: the catalog commands, the display font, the HSA mode switch and
// the quick-jump controls.
#include "base/file_failure.h"
#include "base/vntext.h"
#include "catalogs/common.h"
#include "catalogs/loaird_catalog.h"
#include "catalogs/TFloaird.h"
#include "frame/file_failure.h"

namespace land::catalogs {
namespace {

// The toolbar's buttons in toolbar order, with the letter each jumps to.
struct LetterButton {
  const char *name;
  // 0 marks the button that has no single letter: buildToolbar gives it its own caption and the
  // byte set kDBytes.
  char letter;
};
constexpr LetterButton kLetterButtons[] = {
    {"ToolButton24", ' '}, {"ToolButton1", 'A'},  {"ToolButton2", 'B'},  {"ToolButton3", 'C'},
    {"ToolButton4", 'D'},  {"ToolButton23", 0},   {"ToolButton5", 'E'},  {"ToolButton6", 'G'},
    {"ToolButton7", 'H'},  {"ToolButton8", 'I'},  {"ToolButton9", 'K'},  {"ToolButton10", 'L'},
    {"ToolButton11", 'M'}, {"ToolButton12", 'N'}, {"ToolButton13", 'O'}, {"ToolButton14", 'P'},
    {"ToolButton15", 'Q'}, {"ToolButton16", 'R'}, {"ToolButton17", 'S'}, {"ToolButton18", 'T'},
    {"ToolButton19", 'U'}, {"ToolButton20", 'V'}, {"ToolButton21", 'X'}, {"ToolButton22", 'Y'},
};

// The first bytes ToolButton23 jumps to: TCVN3 "Đ" and "đ", VNI "đ" and "Đ".
constexpr char kDBytes[] = {'\xA7', '\xAE', '\xF1', '\xD1'};

// Upper case of one byte as the platform's edit showed it (Windows-1252).
char upperByte(char c) {
  // Made unsigned first, since a plain char above 0x7F can be negative and would then miss the
  // ranges below.
  unsigned char b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // Here the capital lies 0x20 lower, so 0xE9 becomes 0xC9. 0xF7 is the division sign and has no
  // capital; the capital of 0xFF lies elsewhere and is handled below.
  if (b >= 0xE0 && b != 0xF7 && b != 0xFF) return static_cast<char>(b - 0x20);
  // These three have their capitals 0x10 lower: 0x9A becomes 0x8A.
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 0x10);
  if (b == 0xFF) return '\x9F';
  return c;
}

}  // namespace

void TFloaird::buildToolbar() {
  for (const LetterButton &lb : kLetterButtons) {
    std::string caption = lb.letter ? std::string(1, lb.letter) : std::string(TVNI("Đ"));
    auto b = std::make_unique<ui::ToolButton>(*this, lb.name, caption, &ToolBar1);
    b->setParent(&ToolBar1);
    if (lb.letter) {
      // The handler captures its own copy of the letter, and the view passed to jumpTo points at
      // that copy, not at a local that is gone by the time of the click.
      char letter = lb.letter;
      b->onClick = [this, letter] { jumpTo(std::string_view(&letter, 1)); };
    } else {
      b->onClick = [this] { jumpTo(std::string_view(kDBytes, sizeof kDBytes)); };
    }
    letterButtons.push_back(std::move(b));
  }
}

void TFloaird::onAdd() {
  std::string text = CBLoaird.text();
  if (!text.empty()) {
    bool present = false;
    // The whole edit text is compared byte for byte, so an entry that differs only in case counts
    // as new. An empty text or one already listed adds nothing.
    for (const std::string &item : CBLoaird.items())
      if (item == text) present = true;
    if (!present) {
      CBLoaird.items().add(text);
      CBLoaird.setText(text);
    }
  }
  CBLoaird.setFocus();
}

void TFloaird::onDelete() {
  int i = CBLoaird.itemIndex();
  // With no item selected, nothing is removed, even if the edit line holds text.
  if (i < 0 || i >= CBLoaird.items().count()) return;
  CBLoaird.items().remove(i);
  CBLoaird.setItemIndex(CBLoaird.items().empty() ? -1 : 0);
  landText_ = currentText();
}

void TFloaird::onOpen() {
  ui::FileDialog dlg;
  dlg.filter = "File loai ruong dat (*.txt)|*.txt|Tat ca cac loai file (*.*)|*.*";
  if (!ui::openDialog(dlg)) return;
  std::vector<std::string> lines;
  std::string error;
  // The lines go into a local vector first, so a failed read leaves the present catalog as it was.
  if (!readTextLines(dlg.fileName, lines, &error)) {
    frame::showFileFailure(base::FileAccess::Read, dlg.fileName, error);
    return;
  }
  setItems(lines);
}

void TFloaird::onSave() {
  ui::FileDialog dlg;
  dlg.filter = "File loai ruong dat (*.txt)|*.txt";
  dlg.defaultExt = "txt";
  dlg.fileName = saveFileName;
  dlg.overwritePrompt = true;
  if (!ui::saveDialog(dlg)) return;
  writeTextLines(dlg.fileName, items());
}

void TFloaird::applyFont() {
  if (cbfont.checked()) {
    CBLoaird.setFont("VK Sans Serif", 10);
    // Only the typeface changes for et; its size is read back and kept.
    et.setFont("VK Sans Serif", et.font().size);
  } else {
    CBLoaird.setFont("VNI-Times", 11);
    et.setFont("VNI-Times", et.font().size);
  }
}

void TFloaird::switchHsa() {
  if (CBLoaiHsa.checked()) {
    savedCatalog_ = true;
    // The font flag and the catalog must be saved before the lines below overwrite them, because
    // the other branch restores both.
    savedFontFlag_ = cbfont.checked();
    saved_ = items();
    cbfont.setChecked(true);
    std::vector<std::string> codes(hsaLandTypeCodes().begin(), hsaLandTypeCodes().end());
    CBLoaird.items().assign(codes);
    CBLoaird.setText(TV3("ĐM"));
  } else {
    cbfont.setChecked(savedFontFlag_);
    // If HSA mode was never entered there is no saved catalog, and the list becomes empty. After a
    // restore the first item is selected, not the text that stood there before the switch.
    CBLoaird.items().assign(savedCatalog_ ? saved_ : std::vector<std::string>{});
    CBLoaird.setItemIndex(CBLoaird.items().empty() ? -1 : 0);
    if (CBLoaird.items().empty()) CBLoaird.setText({});
  }
  landText_ = currentText();
  CBLoaird.setFocus();
}

void TFloaird::onEtAction() {
  // The setText below can raise et's change event again; the flag makes that nested call return at
  // once.
  if (inEt_) return;
  inEt_ = true;
  std::string t = et.text();
  if (!t.empty()) {
    char up = upperByte(t[0]);
    // Written back only if needed: "a" becomes "A", while "A" is left alone.
    if (t.size() != 1 || up != t[0]) et.setText(std::string(1, up));
    jumpTo(std::string_view(&up, 1));
    // The box holds one character, so the letter is selected to let the next key replace it.
    et.selectAll();
  }
  inEt_ = false;
}

}  // namespace land::catalogs
