// The parcel book dialog's layout: the search fields and the calculator on
// top, the book grid filling the window, the area kind legend, then the sheet
// totals and the administrative units with the row count, the area note and
// the closing buttons at the bottom right.
#include "parcel_book/TFQlThuaB1.h"
#include "ui/layout.h"

namespace land::parcel_book {

using namespace ui::layout;

namespace {

Node formLayout() {
  Node root = col(row(ctl("Label1"), ctl("ETimTo", 30), ctl("ETimsocu", 40), space(kGroupGap), ctl("cb_congtru"),
                      ctl("E_congtru", 90), ctl("lTri", 70), space().grows(), ctl("cb_font")),
                  ctl("DBG1", 620, 170).grows().fills(), ctl("Label2"),
                  row(ctl("DBGrid2", 265, 72).fills(), ctl("DBGrid1", 180, 72).fills(),
                      col(ctl("Lsodong", 80), ctl("Lghichu", 120).fills(), space().grows(),
                          buttons(ctl("Button2").collapses(), ctl("Button3"), ctl("Button1")))
                          .grows()
                          .fills()));
  return root;
}

}  // namespace

bool registerBookLayout() {
  static const bool done = registerLayout("TFQlThuaB1", formLayout(), true);
  return done;
}

}  // namespace land::parcel_book
