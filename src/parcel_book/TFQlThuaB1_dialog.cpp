// The parcel book dialog: showing and closing.
#include "parcel_book/TFQlThuaB1.h"

namespace land::parcel_book {

int TFQlThuaB1::showDialog() {
  cds_qlthuaB.setIndexName("IDKhuPxToSocuSopc");
  changesPending = false;
  // Closing by the window frame runs no command: it counts as Cancel.
  actionCode = 0;
  editing = true;
  cellEdit = false;
  showRowCount();
  try {
    showModal();
  } catch (...) {
    editing = false;
    throw;
  }
  editing = false;
  return actionCode;
}

}  // namespace land::parcel_book
