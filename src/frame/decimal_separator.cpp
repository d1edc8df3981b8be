/*
 * Tests whether the user's decimal symbol is a point and, if not, shows how to change it.
 */
#include "frame/decimal_separator.h"

#include "port/port.h"
#include "ui/service/dialogs.h"

namespace land::frame {

std::string userDecimalSymbol() { return port::userDecimalSymbol(); }

int checkDecimalSeparator() {
  if (userDecimalSymbol() == ".") return 1;
  // The lines are separated by a bare CR, and the Vietnamese is written without accents, so the
  // text is plain ASCII.
  static const char message[] =
      "Ban hay thoat ACAD, vao My Computer / Control Panel / Regional Settings / Number\r"
      "Doi \"&Decimal Symbol\" thanh dau (.), sau do khoi dong lai ACAD de tiep tuc lam viec\r"
      "Neu ban khong thuc hien, nhieu phep toan va phep dung hinh se mat phan thap phan";
  ui::messageBox(message, "", ui::MB_OK);
  return 0;
}

}  // namespace land::frame
