// The map frame dialog's layout: the file and sort buttons on top; the
// templates beside the objects of the current one, both grids growing with
// the window, the note and text editors under the objects; the frame, the
// coordinate grid and the placement settings in three columns; the unit
// note beside the commit buttons at the bottom.
#include "base/vntext.h"
#include "ui/layout.h"

namespace land::catalogs {
namespace {

using namespace ui::layout;

// A setting's label and box; the labels of one column share a width.
Node setting(const char *edit, int label, int width) {
  return row(ctl(std::string("L") + edit, label), ctl(edit, width)).spaced(3);
}
// A check box and the setting that belongs to it.
Node checked(const char *check, const char *edit, int width) {
  return row(ctl(check, 78), ctl(std::string("L") + edit), ctl(edit, width)).spaced(3);
}

}  // namespace

namespace {

Node formLayout() {
  Node root =
      col(row(box("ToolBar1", row(ctl("topen1"), ctl("Tsave1"), space(6), ctl("TB_SXtheoSTT"), ctl("TB_sxdongtinh"),
                                  ctl("TB_SXloaidt"), ctl("TB_SXtheoloaivadong"))
                                  .spaced(2)),
              space().grows(), ctl("cbfont")),
          row(col(ctl("DBGrid2", 150, 120).grows().fills(), ctl("DBNavigator2").fills()).fills(),
              col(ctl("DBGrid1", 420, 120).grows().fills(),
                  row(ctl("DBNavigator1"), ctl("DBEGhichu", 90).collapses(), ctl("DBEs9", 150).grows().collapses())
                      .fills())
                  .grows()
                  .fills())
              .spaced(kGroupGap)
              .grows(),
          row(col(setting("Emausotl", 78, 40), checked("CB_Vekhtrong", "Edodaykhtrong", 30),
                  checked("CB_Vekhngoai", "Edodaykhngoai", 30),
                  row(setting("Ekhungngang", 78, 40), setting("Ekhungdoc", 40, 40)).spaced(kGroupGap),
                  row(ctl("LEkc2khung"), ctl("Ekc2khung", 30)).spaced(3)),
              col(checked("CB_Veluoi", "Ekhoangcachluoi", 40),
                  row(ctl("CB_VeXbenduoi", 78), ctl("CB_veXbentren")).spaced(3),
                  row(ctl("CB_VeYbentrai", 78), ctl("CB_VeYbenphai")).spaced(3),
                  row(setting("EDocaotextluoi", 78, 30), setting("LBTstyle", 20, 70)).spaced(kGroupGap),
                  row(ctl("CB_Taodtcb"), ctl("ETylevedt", 30)).spaced(3)),
              col(ctl("RG_Vitri").fills(), ctl("CB_xoadlcu")))
              .spaced(kGroupGap + 4),
          row(ctl("LDonvi"), space().grows(), ctl("OK"), ctl("Cancel")))
          .spaced(kGroupGap);
  return root;
}

}  // namespace

bool registerKhungbdLayout() {
  static const bool done = registerLayout("TFKhungbd", formLayout(), true);
  return done;
}

}  // namespace land::catalogs
