/*
 * Collects the choices for an annex run: which annexes, which map sheets for 13a, the file name
 * and the Unicode switch. The constructor ticks the annex boxes and attaches the click handlers,
 * which enable the 13a controls only while they have an effect. createForms() fills in the place
 * names, while annexRun refills the sheet list before showing the dialog and reads the controls
 * after OK.
 */
#include "reports/TFbgbieu.h"

#include "base/vntext.h"
#include "frame/forms.h"
#include "reports/TFQlThuaA2.h"
#include "reports/reports.h"
#include "ui/layout.h"

namespace land::reports {

TFbgbieu::TFbgbieu() : Form("TFbgbieu", TV3("Thống kê diện tích theo mẫu")) {
  Label1.setCaption(TV3("P, xã"));
  Label2.setCaption(TV3("Q,H"));
  Label3.setCaption(TV3("T, TP"));
  Bg12b.setCaption(TV3("Bảng thống kê diện tích đất tự nhiên (phụ lục 12b)"));
  Bg13b.setCaption(TV3("Bảng tổng hợp số thửa, diện tích, số chủ sử dụng theo địa giới hành chính phường , xã (phụ lục 13b)"));
  Bg14.setCaption(TV3("Bảng thống kê diện tích đất đai theo hiện trạng đo đạc địa chính (phụ lục 14)"));
  bg15.setCaption(TV3("Bảng thống kê diện tích đất nông nghiệp theo hiện trạng đo đạc địa chính (phụ lục 15)"));
  bg15b.setCaption(TV3("Bảng thống kê diện tích đất chuyên dùng theo hiện trạng đo đạc địa chính (phụ lục 15b - tạm)"));
  Rb13a1.setCaption(TV3("Bảng thống kê diện tích, loại đất, chủ sử dụng theo hiện trạng (phụ lục 13a)"));
  Rb13a2.setCaption(TV3("Lập toàn bộ"));
  Label4.setCaption(TV3("Chọn tờ bản đồ cần lập"));
  clb_pl13a.columns = 6;
  Button4.setCaption(TV3("Chọn tất cả"));
  Button3.setCaption(TV3("Bỏ chọn tất cả"));
  cb_save.setCaption(TV3("Save file, Tên đại diện ->"));
  // The name cannot be typed: it comes from the file dialog in cb_saveClick, and annexRun empties
  // it before each showing.
  Efname.readOnly = true;
  cb_unicode.setCaption(kUnicodeCaption);
  Button1.setCaption("OK");
  Button1.modalResult = ui::mrOk;
  Button1.isDefault = true;
  Button2.setCaption("Cancel");
  Button2.modalResult = ui::mrCancel;
  Button2.cancel = true;

  // The handlers are attached only below, so setting these ticks runs none of them.
  for (ui::CheckBox *b : {&Bg12b, &Bg13b, &Bg14, &bg15, &bg15b, &Rb13a1}) b->setChecked(true);

  Rb13a1.onClick = [this] { Rb13a1Click(); };
  Rb13a2.onClick = [this] { Rb13a2Click(); };
  cb_save.onClick = [this] { cb_saveClick(); };
  Button4.onClick = [this] { Button4Click(); };
  Button3.onClick = [this] { Button3Click(); };
}

void TFbgbieu::Rb13a1Click() {
  if (!Rb13a1.checked()) {
    Rb13a2.setEnabled(false);
    clb_pl13a.setEnabled(false);
  } else {
    Rb13a2.setEnabled(true);
    // Ticking 13a again must not reopen the list while Rb13a2 is ticked, so its state is read here
    // too.
    clb_pl13a.setEnabled(!Rb13a2.checked());
  }
}

// annex13a ignores the picked sheets when all are asked for, so the list is disabled, but its
// ticks stay.
void TFbgbieu::Rb13a2Click() { clb_pl13a.setEnabled(!Rb13a2.checked()); }

void TFbgbieu::cb_saveClick() {
  // Unticking leaves the old name in Efname; annexRun reads it only while the box is ticked.
  if (!cb_save.checked()) return;
  ui::FileDialog dlg;
  // The workbooks are written as .xlsx files.
  dlg.filter = "Microsoft Excel Workspace (*.xlw)|*.xlw|Microsoft Excel Worksheet (*.xlsx)|*.xlsx";
  // If no file is chosen, the box stays ticked and Efname keeps its text; annexRun stops with a
  // message when that text is empty.
  if (ui::saveDialog(dlg)) Efname.setText(dlg.fileName);
}

void TFbgbieu::Button4Click() {
  for (int i = 0; i < clb_pl13a.items().count(); ++i) clb_pl13a.setChecked(i, true);
}

void TFbgbieu::Button3Click() {
  for (int i = 0; i < clb_pl13a.items().count(); ++i) clb_pl13a.setChecked(i, false);
}

namespace {

frame::FormRef<TFbgbieu> g_bgbieu(frame::Slot::bgbieu);

}  // namespace

TFbgbieu &bgbieu() { return g_bgbieu.ensure(); }

// Calling both accessors here creates the two dialogs if they do not exist yet. Empty place texts
// are allowed: annexRun replaces them with dotted blanks to be filled in by hand.
void createForms(std::string_view px, std::string_view qh, std::string_view tt) {
  TFbgbieu &f = bgbieu();
  qlThuaA2();
  f.Epx.setText(px);
  f.Eqh.setText(qh);
  f.Ett.setText(tt);
}

namespace {
// The commune, district and province on one line; the annexes to write; the
// sheets of annex 13a with their commands beside them; the file name; the
// Unicode choice; the commit buttons.
using namespace ui::layout;
Node formLayout() {
  Node root = col(
      row(row(ctl("Label1"), ctl("Epx", 90)).spaced(3), row(ctl("Label2"), ctl("Eqh", 90)).spaced(3),
          row(ctl("Label3"), ctl("Ett", 90)).spaced(3))
          .spaced(kGroupGap),
      col(ctl("Bg12b"), ctl("Bg13b"), ctl("Bg14"), ctl("bg15"), ctl("bg15b"), ctl("Rb13a1")).spaced(2),
      row(space(10), col(ctl("Rb13a2"), ctl("Label4"),
                         row(ctl("clb_pl13a", 300, 60).grows().fills(), col(ctl("Button4"), ctl("Button3"))).grows())
                         .spaced(3)
                         .grows())
          .grows(),
      row(ctl("cb_save"), ctl("Efname", 200).grows()).spaced(3), ctl("cb_unicode"),
      buttons(ctl("Button1"), ctl("Button2")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFbgbieu", formLayout(), true);
}  // namespace

}  // namespace land::reports
