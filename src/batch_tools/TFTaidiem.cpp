// The point loading dialog and its export.
#include "batch_tools/TFTaidiem.h"

#include "base/vntext.h"
#include "batch_tools/form_font.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "landtool/batch_tools.h"
#include "port/port.h"
#include "ui/layout.h"

namespace land::batch_tools {

namespace {

// Runs the modal dialog in which the user chooses how survey points are reloaded, and hands the
// choices back through one C call. ShowFormTaidiem gets the shared form, lets applyPath aim both
// file browsers at the host's path, shows the dialog and writes three radio positions to the
// caller's integers. While the dialog is open, the RGDatTM choice decides whether one browser's
// directory is copied to the other by follow.
land::frame::FormRef<TFTaidiem> g_taidiem(land::frame::Slot::Unreleased);

constexpr std::string_view kMask = "*.dta;*.dat";

// The drive box moves the directory list, which in turn moves the file list. The links are plain
// pointers between members of one form. multiSelect has to be on for the select-all buttons to
// mark more than one file.
void link(ui::DriveComboBox &d, ui::DirectoryListBox &l, ui::FileListBox &f) {
  d.dirList = &l;
  l.driveBox = &d;
  l.fileList = &f;
  f.multiSelect = true;
  f.setMask(kMask);
}

bool isSeparator(char c) {
#ifdef _WIN32
  // Outside Windows a backslash is an ordinary character in a file name, so it only separates
  // here.
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

}  // namespace

TFTaidiem &ensureTaidiemForm() { return g_taidiem.ensure(); }

TFTaidiem::TFTaidiem() : Form("TFTaidiem", TV3("Tải lại điểm")) {
  useTcvn3Font(*this);
  lbFile1.setCaption(TV3("1:File tọa độ khống chế"));
  lbFile2.setCaption(TV3("2:File tọa độ điểm mia"));
  link(DCB1, DLB1, FLB1);
  link(DCB2, DLB2, FLB2);
  btChon1.setCaption(TV3("Chọn tất cả các file"));
  btChon2.setCaption(TV3("Chọn tất cả các file"));
  RgQm.setCaption(TV3(" Qui mô tải điểm "));
  RgQm.items().assign({TV3("Tải lại tòan bộ bản vẽ"), TV3("Chỉ các file được chọn")});
  RgQm.setItemIndex(0);
  RGCt.setCaption(TV3(" Các điểm chi tiết "));
  RGCt.items().assign({TV3("Không sử dụng file"), TV3("Sử dụng file số liệu"), TV3("Sử dụng file tọa độ")});
  RGCt.setItemIndex(0);
  RgDh.setCaption(TV3(" Các điểm dựng hình "));
  RgDh.items().assign({TV3("Tính lại tọa độ điểm"), TV3("Không tính lại điểm")});
  RgDh.setItemIndex(0);
  RGDatTM.setCaption(TV3(" Đặt 2 thư mục giống nhau "));
  RGDatTM.columns = 3;
  // The captions double as the mode numbers the handlers test: 0 leaves the browsers independent,
  // 1 makes the first lead, 2 makes the second lead.
  RGDatTM.items().assign({"0", "1", "2"});
  RGDatTM.setItemIndex(1);
  btOk.setCaption("OK");
  btOk.isDefault = true;
  btOk.modalResult = ui::mrOk;
  btCancel.setCaption("Cancel");
  btCancel.modalResult = ui::mrCancel;

  btChon1.onClick = [this] { FLB1.selectAll(); };
  btChon2.onClick = [this] { FLB2.selectAll(); };
  // The drive box moves its directory list, so following the directory
  // covers a change of drive too.
  DLB1.onChange = [this] {
    // Only the leading browser copies. The change this causes in DLB2 runs its own handler, which
    // acts in mode 2 only, so the two cannot call each other in a loop.
    if (RGDatTM.itemIndex() == 1) follow(DLB1, DLB2);
  };
  DLB2.onChange = [this] {
    if (RGDatTM.itemIndex() == 2) follow(DLB2, DLB1);
  };
  // Applies a newly chosen mode at once instead of waiting for the next directory change.
  RGDatTM.onClick = [this] {
    if (RGDatTM.itemIndex() == 1) follow(DLB1, DLB2);
    if (RGDatTM.itemIndex() == 2) follow(DLB2, DLB1);
  };
}

void TFTaidiem::follow(ui::DirectoryListBox &from, ui::DirectoryListBox &to) {
  if (to.directory() != from.directory()) to.setDirectory(from.directory());
}

void TFTaidiem::applyPath(std::string_view path) {
  if (path.empty()) return;
  std::string dir(path);
  std::string mask;
  if (port::kindOf(dir) != port::FileKind::Directory) {
    size_t cut = dir.size();
    while (cut > 0 && !isSeparator(dir[cut - 1])) --cut;
    std::string name = dir.substr(cut);
    if (name.find_first_of("*?") != std::string::npos) mask = name;
    // The separator stays on the directory, so "/a.dat" leaves "/" and not an empty text, which
    // would end the call below.
    dir.resize(cut);
  }
  for (ui::FileListBox *f : {&FLB1, &FLB2})
    if (!mask.empty() && f->mask() != mask) f->setMask(mask);
  if (dir.empty()) return;
  // Both lists are set directly: the coupling has nothing left to copy.
  for (ui::DirectoryListBox *l : {&DLB1, &DLB2}) l->setDirectory(dir);
}

}  // namespace land::batch_tools

namespace bt = land::batch_tools;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFormTaidiem(int *scope, int *detail, int *constructed, const char *path) {
  std::string p = land::frame::arg(path);
  return land::frame::guard(2, [&] {
    bt::TFTaidiem &f = bt::ensureTaidiemForm();
    f.applyPath(p);
    // Every way of closing other than OK counts as 2, the same value that is passed to guard.
    int r = f.showModal() == land::ui::mrOk ? 1 : 2;
    // The choices are written after a cancel too, so the caller must look at the result first.
    // Each pointer may be null. The values are zero-based positions: scope 1 means only the
    // selected files, constructed 1 means no recalculation.
    if (scope) *scope = f.RgQm.itemIndex();
    if (detail) *detail = f.RGCt.itemIndex();
    if (constructed) *constructed = f.RgDh.itemIndex();
    return r;
  });
}

LAND_END_DECLS

namespace land::batch_tools {
namespace {
// The two file browsers side by side (their lists grow with the window), the
// four choices under them and the commit buttons at the bottom right.
using namespace ui::layout;
Node browser(const char *label, const char *drive, const char *dirs, const char *files, const char *all) {
  return col(ctl(label), ctl(drive).fills(),
             row(ctl(dirs, 95, 110).grows().fills(), ctl(files, 95, 110).grows().fills()).grows(), ctl(all))
      .spaced(3)
      .grows();
}
Node formLayout() {
  Node root =
      col(row(browser("lbFile1", "DCB1", "DLB1", "FLB1", "btChon1"),
              browser("lbFile2", "DCB2", "DLB2", "FLB2", "btChon2"))
              .spaced(kGroupGap)
              .grows(),
          row(ctl("RgQm"), ctl("RGCt"), col(ctl("RgDh"), ctl("RGDatTM").fills()).spaced(kGap)).spaced(kGroupGap),
          buttons(ctl("btOk"), ctl("btCancel")))
          .spaced(kGroupGap);
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFTaidiem", formLayout(), true);
}  // namespace
}  // namespace land::batch_tools
