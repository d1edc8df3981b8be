// The annex run (menu item Lapbang): gathers the land type list, the sheet
// list, the area matrix and the template sums, lets the user choose in
// TFbgbieu, then writes the chosen annexes, each into its own workbook.
#include <system_error>

#include "base/numtext.h"
#include "port/port.h"
#include "reports/annex_common.h"
#include "reports/detach.h"
#include "reports/TFbgbieu.h"

namespace land::reports {

void annexRun(RegisterView reg) {
  table::Table &cds1 = reg.cds1;
  if (cds1.isEmpty()) {
    ui::messageBox(TV3("Bạn chưa có dữ liệu"));
    return;
  }
  TFbgbieu &dlg = bgbieu();

  TemplateSums sums;
  AreaMatrix matrix;
  {
    Detached detached(cds1);
    matrix = gatherAreas(cds1, &sums);
    if (sums.unclassified) ui::messageBox(TV3("Bạn xem lại phân loại và đối tượng sử dụng của loại đất XD, TL"));
    dlg.clb_pl13a.items().clear();
    for (int ts : matrix.sheets) dlg.clb_pl13a.items().add(base::formatInt(ts));
    for (int i = 0; i < dlg.clb_pl13a.items().count(); ++i) dlg.clb_pl13a.setChecked(i, false);
    dlg.cb_save.setChecked(false);
    dlg.Efname.setText("");
    takeCodeTotals(matrix, sums);
    for (const std::string &code : sums.outsideTemplate)
      ui::messageBox(std::string(TV3("Loại ")) + code + std::string(TV3(" không có trong lrdmau")));
  }

  dlg.Rb13a1.setChecked(true);
  if (dlg.showModal() != ui::mrOk) return;

  std::string base;
  if (dlg.cb_save.checked()) {
    // The base name is the chosen file's name up to its first "."; a "." in
    // a folder's name does not cut it, or the files would go elsewhere.
    const std::string &name = dlg.Efname.text();
    const std::string file = port::fileNameOf(name);
    const std::string stem = file.substr(0, file.find('.'));
    if (!stem.empty()) base = name.substr(0, name.size() - file.size()) + stem;
    if (base.empty()) {
      ui::messageBox(TV3("Phần đầu file không có"));
      dlg.cb_save.setChecked(false);
      return;
    }
    // An earlier workspace goes before any table is written: a run that
    // fails halfway must not leave it listing the earlier run's files.
    const std::string workspace = base + ".xlw";
    std::string why;
    if (port::kindOf(workspace) != port::FileKind::None && !port::removeFile(workspace, &why)) {
      ui::messageBox(std::string(TV3("Không xóa được file ")) + workspace + "\r" + why);
      return;
    }
  }

  AnnexInput in{cds1, reg, matrix, sums, {}, {}, {}};
  in.commune = dlg.Epx.text().empty() ? std::string(TV3("Xã......................")) : dlg.Epx.text();
  in.district = dlg.Eqh.text().empty() ? std::string(TV3("Huyện......................")) : dlg.Eqh.text();
  in.province = dlg.Ett.text().empty() ? std::string(TV3("Tỉnh......................")) : dlg.Ett.text();

  std::vector<int> chosen;
  for (int i = 0; i < dlg.clb_pl13a.items().count(); ++i)
    if (dlg.clb_pl13a.checked(i)) chosen.push_back(matrix.sheets[static_cast<std::size_t>(i)]);

  AnnexBooks books(base, dlg.cb_unicode.checked());
  try {
    Detached detached(cds1);
    if (dlg.Rb13a1.checked()) annex13a(in, books, dlg.Rb13a2.checked(), chosen);
    if (dlg.Bg12b.checked()) annex12b(in, books);
    if (dlg.Bg13b.checked()) annex13b(in, books);
    if (dlg.Bg14.checked()) annex14(in, books);
    if (dlg.bg15.checked()) annex15(in, books);
    if (dlg.bg15b.checked()) annex15b(in, books);
    // The workspace last, once every workbook it lists is written: a
    // workspace on the disk lists this run's files.
    if (books.saving()) {
      books.write();
      sheet::excel().saveWorkspace(base, books.files());
    }
  } catch (const sheet::Error &e) {
    ui::messageBox(e.what());
  }
  reportNonFiniteAreas(cds1);
  finishSpreadsheets();
}

}  // namespace land::reports
