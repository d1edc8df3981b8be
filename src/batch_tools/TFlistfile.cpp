// The file list and batch dialog: controls, enabling rules, update flags and
// the walk over the selected files.
#include "batch_tools/TFlistfile.h"

#include "batch_tools/form_font.h"

#include <charconv>

#include "base/numtext.h"
#include "base/strings.h"
#include "base/vntext.h"
#include "frame/forms.h"
#include "ui/layout.h"
#include "port/port.h"

namespace land::batch_tools {

namespace {

// Lets the user mark drawing files and choose one job for them, then serves those choices to the
// caller. applyPath sets the starting directory and mask, jobChanged enables just the controls the
// chosen job uses, and the buttons record how the dialog ended in dialogResult. selectedNames,
// nextSelected, commandLine and printScale read the controls directly, so they reflect what the
// form holds at the moment of the call. nextSelected also keeps its place in cursor_ between
// calls.
land::frame::FormRef<TFlistfile> g_listfile(land::frame::Slot::Unreleased);

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool isSeparator(char c) {
#ifdef _WIN32
  // Windows accepts both characters in a path, and either may end the directory part that
  // applyPath cuts off.
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

}  // namespace

TFlistfile &ensureListfileForm() { return g_listfile.ensure(); }
// Unlike ensureListfileForm this does not create the form, so the result can be null.
TFlistfile *listfileForm() { return g_listfile.get(); }

TFlistfile::TFlistfile() : Form("TFlistfile", TV3("Các chức năng xử lý nhiều file")) {
  useTcvn3Font(*this);
  // The drive box, directory list and file list are chained, so moving one level refreshes the
  // next.
  DriveComboBox1.dirList = &DirectoryListBox1;
  DirectoryListBox1.driveBox = &DriveComboBox1;
  DirectoryListBox1.fileList = &FileListBox1;
  FileListBox1.multiSelect = true;
  FileListBox1.setMask("*.dwg");
  lb2.setCaption(TV3("Số file được chọn :"));
  Button3.setCaption(TV3("Chọn tất cả các file"));

  RGCacchucnang.setCaption(TV3(" Các chức năng "));
  // The position in this list is the job number jobChanged tests: 1 prints, 4 and 5 update data, 6
  // to 8 run the text in Memo1. Inserting or reordering an item means changing those tests as
  // well.
  RGCacchucnang.items().assign({TV3("Chỉ mở file"), TV3("In ra máy in"), TV3("Lập HSKT"),
                                TV3("Chuyển HSKT thành BBXĐR"), TV3("Cập nhật lại dữ liệu vào BĐ"),
                                TV3("Cập nhật lại dữ liệu vào HSKT"), TV3("Thực hiện một hàm khác"),
                                TV3("Thực hiện lệnh Arx đơn giản"), TV3("Thực hiện từng dòng lệnh Lisp"),
                                TV3("Insert (đểim chèn 0,0,0)")});
  RGCacchucnang.setItemIndex(0);
  RGKieuin.setCaption(TV3(" Kiểu in "));
  RGKieuin.items().assign({"Extents", "Window"});
  // The handlers are not attached yet, so the state jobChanged would produce for job 0 is set by
  // hand, here and for the other dependent controls.
  RGKieuin.setEnabled(false);
  RGLoaihs.setCaption(TV3(" Lọai hồ sơ in "));
  RGLoaihs.columns = 2;
  RGLoaihs.items().assign({TV3("HT nhà"), TV3("Hồ sơ B"), "HSKT", TV3("BB XĐR"), "GCN"});
  RGLoaihs.setItemIndex(0);
  RGLoaihs.setEnabled(false);
  lbTylein.setCaption(TV3("Tỷ lệ in"));
  // The same value printScale falls back to when the text is not a whole number.
  Etylein.setText("500");
  Etylein.setEnabled(false);
  lbSobanin.setCaption(TV3("Số bản in"));
  SpinSobanin.setValue(1);
  lbSobanin.setVisible(false);
  SpinSobanin.setVisible(false);

  GBcapnhat.setCaption(TV3(" Dữ Liệu cần cập nhật "));
  cb_dltt.setCaption(TV3("Thuộc tính"));
  cb_dlhh.setCaption(TV3("Hình học"));
  cb_dlmm.setCaption(TV3("Mẫu mã"));
  for (ui::CheckBox *b : {&cb_dltt, &cb_dlhh, &cb_dlmm}) {
    b->setParent(&GBcapnhat);
    b->setEnabled(false);
  }
  GBgoichucnangql.setCaption(TV3(" Cho phép gọi chức năng "));
  cbQlthua.setCaption(TV3("Quản lý thửa"));
  cbQlline.setCaption(TV3("Quản lý line"));
  cbQltoado.setCaption(TV3("Quản lý tọa độ"));
  for (ui::CheckBox *b : {&cbQlthua, &cbQlline, &cbQltoado}) {
    b->setParent(&GBgoichucnangql);
    b->setEnabled(false);
  }
  GBgoichucnangql.setEnabled(false);
  lbLenh.setCaption(TV3("Tên hàm (c:tenham) hoặc câu lệnh Arx, Lsp đơn giản"));
  Memo1.setEnabled(false);
  RGsave.items().assign({TV3("Không save file"), TV3("Save file mới mở "), TV3("Save file hiện tại")});
  RGsave.setItemIndex(0);
  btOk.setCaption("OK");
  btOk.isDefault = true;
  btCancel.setCaption("Cancel");

  // Handlers last: the settings above start the dialog without running them.
  RGCacchucnang.onClick = [this] { jobChanged(); };
  // No test of the job is needed, since this group is enabled only while the print job is chosen.
  // Position 0 is Extents, which leaves the record type without use.
  RGKieuin.onClick = [this] { RGLoaihs.setEnabled(RGKieuin.itemIndex() != 0); };
  cb_dltt.onClick = [this] { updateBox(cb_dltt, updAttributes); };
  cb_dlhh.onClick = [this] { updateBox(cb_dlhh, updGeometry); };
  cb_dlmm.onClick = [this] { updateBox(cb_dlmm, updPatterns); };
  Button3.onClick = [this] {
    FileListBox1.selectAll();
    // Everything has just been selected, so the item count equals the selected count.
    lb2.setCaption(std::string(TV3("Số file được chọn : ")) + base::formatInt(FileListBox1.items().count()));
  };
  FileListBox1.onClick = [this] {
    lb2.setCaption(std::string(TV3("Số lượng file được chọn : ")) + base::formatInt(FileListBox1.selCount()));
  };
  // A double click ends the dialog with its own result 2, distinct from 1 for OK and 0 for Cancel.
  // It goes through close and sets no modal result here, so dialogResult is what tells the three
  // apart.
  FileListBox1.onDblClick = [this] {
    dialogResult = 2;
    close();
  };
  btOk.onClick = [this] {
    dialogResult = 1;
    setModalResult(ui::mrOk);
  };
  btCancel.onClick = [this] {
    dialogResult = 0;
    setModalResult(ui::mrCancel);
  };
}

// Recomputes every dependent control from the job alone, so the order in which jobs are tried does
// not matter. Disabled controls keep their values and show them again when their job returns.
void TFlistfile::jobChanged() {
  const int job = RGCacchucnang.itemIndex();
  const bool print = job == 1;
  Etylein.setEnabled(print);
  RGKieuin.setEnabled(print);
  // The print kind keeps its position while disabled, so returning to the print job with Window
  // still chosen enables the record types at once.
  RGLoaihs.setEnabled(print && RGKieuin.itemIndex() == 1);
  const bool update = job == 4 || job == 5;
  for (ui::CheckBox *b : {&cb_dltt, &cb_dlhh, &cb_dlmm}) b->setEnabled(update);
  const bool calls = job >= 6 && job <= 8;
  GBgoichucnangql.setEnabled(calls);
  for (ui::CheckBox *b : {&cbQlthua, &cbQlline, &cbQltoado}) b->setEnabled(calls);
  Memo1.setEnabled(calls);
  // Comes after the enabling above, because a disabled control cannot take the focus.
  if (calls) Memo1.setFocus();
}

// Changes only its own bit, so the three boxes combine freely in updateFlags. jobChanged merely
// disables the boxes, so bits set earlier remain when another job is chosen.
void TFlistfile::updateBox(ui::CheckBox &box, int bit) {
  if (box.checked())
    updateFlags |= bit;
  else
    updateFlags &= ~bit;
}

// "/maps/a*.dwg" gives the directory "/maps/" and the mask "a*.dwg"; a plain file name at the end
// is dropped and the mask stays. An empty path changes nothing.
void TFlistfile::applyPath(std::string_view path) {
  if (path.empty()) return;
  std::string dir(path);
  std::string mask;
  if (port::kindOf(dir) != port::FileKind::Directory) {
    size_t cut = dir.size();
    while (cut > 0 && !isSeparator(dir[cut - 1])) --cut;
    std::string name = dir.substr(cut);
    if (hasWildcard(name)) mask = name;
    dir.resize(cut);
#ifdef _WIN32
    // A name such as "D:a.dwg" has no separator, so the cut leaves no directory. The drive's root
    // "D:\" is taken instead.
    if (dir.empty() && name.size() >= 2 && name[1] == ':') dir = name.substr(0, 2) + "\\";
#endif
  }
  // Set before the directory is tested, so a bare "*.dwg" still changes the mask while the lists
  // stay where they are.
  if (!mask.empty() && mask != FileListBox1.mask()) FileListBox1.setMask(mask);
  if (dir.empty()) return;
  // A missing directory leaves the lists where they are.
  std::string target = port::absolutePath(dir);
  // Both lists must already stand at the target; a match in only one of them still sets the
  // directory.
  if (target == DirectoryListBox1.directory() && target == FileListBox1.directory()) return;
  DirectoryListBox1.setDirectory(target);
}

int TFlistfile::printScale() const {
  // Whole numbers only: "12.5", "1e3" or an empty text give the default.
  std::string t = base::trim(Etylein.text());
  const char *b = t.data(), *e = t.data() + t.size();
  // std::from_chars accepts a minus sign but no plus, so "+200" is read from its first digit.
  if (b != e && *b == '+') ++b;
  int v = 0;
  auto [end, err] = std::from_chars(b, e, v);
  // The end test rejects trailing text: "12.5" stops after 12 and gives 500. A number too large
  // for int sets err and gives 500 too. Zero and negative numbers are returned as entered.
  if (b == e || err != std::errc() || end != e) return 500;
  return v;
}

// Gives bare names in list order without the directory, each closed by a line feed, the last one
// included. With no selection the text is empty.
std::string TFlistfile::selectedNames() const {
  std::string r;
  const ui::StringList &items = FileListBox1.items();
  for (int i = 0; i < items.count(); ++i)
    if (FileListBox1.selected(i)) {
      r += items[i];
      r += '\n';
    }
  return r;
}

// Start a walk with restart true and continue with false until an empty text comes back. With
// items 1 and 3 of five selected, the calls return item 1, item 3 and then nothing. The list is
// read afresh on each call, so changing the directory, mask or selection during a walk changes
// what follows.
std::string TFlistfile::nextSelected(bool restart) {
  const ui::StringList &items = FileListBox1.items();
  if (items.empty()) return {};
  if (restart)
    cursor_ = 0;
  else
    ++cursor_;
  // A negative position starts at the first item, so the index passed to selected is never below
  // 0.
  if (cursor_ < 0) cursor_ = 0;
  while (cursor_ < items.count() && !FileListBox1.selected(cursor_)) ++cursor_;
  // The cursor stays at or past the end, so further calls without restart keep returning an empty
  // text while the list is unchanged.
  if (cursor_ >= items.count()) return {};
  // A root ("/", "C:\") already ends in its separator and takes the name directly.
  return ui::pathJoin(FileListBox1.directory(), items[cursor_]);
}

// An empty result means either a blank line or an index outside the text, so it does not by itself
// mark the end.
std::string TFlistfile::commandLine(int i) const {
  const ui::StringList &lines = Memo1.lines();
  if (i < 0 || i >= lines.count()) return {};
  return lines[i];
}

}  // namespace land::batch_tools

namespace land::batch_tools {
namespace {
// The file browser on the left (its lists grow with the window), the job and
// its print settings on the right, the update and call groups, the command
// text, and the save choice beside the commit buttons at the bottom.
using namespace ui::layout;
Node formLayout() {
  Node root =
      col(row(col(ctl("DriveComboBox1").fills(),
                  row(ctl("DirectoryListBox1", 100, 150).grows().fills(), ctl("FileListBox1", 110, 150).grows().fills())
                      .grows(),
                  row(ctl("lb2", 110).grows(), ctl("Button3")))
                  .grows(),
              col(ctl("RGCacchucnang").fills(), row(ctl("RGKieuin").fills(), ctl("RGLoaihs").grows().fills()),
                  row(ctl("lbTylein"), ctl("Etylein", 40), space(6), ctl("lbSobanin").collapses(),
                      ctl("SpinSobanin", 30).collapses())
                      .spaced(3)))
              .spaced(kGroupGap)
              .grows(),
          row(box("GBcapnhat", row(ctl("cb_dltt"), ctl("cb_dlhh"), ctl("cb_dlmm")).spaced(kGroupGap)).grows(),
              box("GBgoichucnangql", row(ctl("cbQlthua"), ctl("cbQlline"), ctl("cbQltoado")).spaced(kGroupGap)).grows())
              .spaced(kGroupGap),
          col(ctl("lbLenh"), ctl("Memo1", 0, 40).fills()).spaced(3),
          row(ctl("RGsave"), space().grows(), col(space().grows(), row(ctl("btOk"), ctl("btCancel"))).fills()))
          .spaced(kGroupGap);
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFlistfile", formLayout(), true);
}  // namespace
}  // namespace land::batch_tools
