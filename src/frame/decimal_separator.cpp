#include "frame/decimal_separator.h"

#include <cstdlib>

#include <langinfo.h>
#include <locale.h>

#include "ui/service/dialogs.h"

namespace land::frame {

std::string userDecimalSymbol() {
  const char *name = nullptr;
  for (const char *var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char *v = std::getenv(var);
    if (v && *v) {
      name = v;
      break;
    }
  }
  if (!name) return ".";
  locale_t loc = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return ".";
  const char *radix = ::nl_langinfo_l(RADIXCHAR, loc);
  std::string symbol = (radix && *radix) ? radix : ".";
  ::freelocale(loc);
  return symbol;
}

int checkDecimalSeparator() {
  if (userDecimalSymbol() == ".") return 1;
  static const char message[] =
      "Ban hay thoat ACAD, vao My Computer / Control Panel / Regional Settings / Number\r"
      "Doi \"&Decimal Symbol\" thanh dau (.), sau do khoi dong lai ACAD de tiep tuc lam viec\r"
      "Neu ban khong thuc hien, nhieu phep toan va phep dung hinh se mat phan thap phan";
  ui::messageBox(message, "", ui::MB_OK);
  return 0;
}

}  // namespace land::frame
