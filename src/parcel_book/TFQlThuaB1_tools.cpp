// The parcel book dialog's helpers: search by sheet and old number, the
// small calculator over a grid cell and the display font switch.
#include "base/numtext.h"
#include "base/parse.h"
#include "base/strings.h"
#include "parcel_book/TFQlThuaB1.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

using namespace land::table;

void TFQlThuaB1::search() {
  if (ETimTo.text().empty() || ETimsocu.text().empty()) return;
  Table &t = cds_qlthuaB;
  t.setIndexName("IDToSocu");
  int soto = 0;
  if (!base::readInteger(base::trimView(ETimTo.text()), soto)) return;  // no sheet has that number
  t.findKey({Value(soto), Value(ETimsocu.text())});
}

void TFQlThuaB1::takeCellText() {
  E_congtru.setText(DBG1.cellText(DBG1.selectedField()));
  E_congtru.setFocus();  // the cursor goes to the end of the text
  cellEdit = true;
}

void TFQlThuaB1::calculate() {
  double sum = 0;
  std::string message;
  if (!base::parseSum(E_congtru.text(), sum, message)) {
    ui::messageBox(message);
    return;
  }
  Table &t = cds_qlthuaB;
  if (cellEdit && !t.isEmpty()) {
    int field = t.findField(DBG1.selectedField());
    if (field >= 0) {
      try {
        t.edit();
        t.setDouble(field, sum);
        save();
      } catch (const Error &e) {
        // A result the field cannot hold (outside a 16-bit field) is refused.
        if (t.state() != State::Browse) t.cancel();
        ui::messageBox(e.what());
        return;
      }
    }
    // The cell took the result; later sums are plain calculations again.
    cellEdit = false;
    DBG1.setFocus();
  }
  lTri.setCaption("= " + base::formatGeneral(base::roundTo(sum, 3)));
}

void TFQlThuaB1::switchFont() {
  DBG1.setFont(cb_font.checked() ? ui::Font{"VNI-Helve-Condense", 10, false} : ui::Font{"VK Sans Serif", 8, false});
}

}  // namespace land::parcel_book
