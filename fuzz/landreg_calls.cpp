// Scripts of export calls and dialog answers over every family of landreg
// (the script language is in harness.h). Each input starts from released
// forms, as after FreeFormBd1; after it the families must still work as
// for a fresh host.
#include <string>

#include "harness.h"

namespace {

// A fresh register, parcel book and point store take and return a record.
void stillWorks() {
  landtest::Landreg &l = landfuzz::landreg();
  l.FreeFormBd1();
  l.QlThua_CreateForm("px", "qh", "tt");
  int soql = l.QlThua_DocDl1Thua(0, "A1\t0\t0\t3\t1\t250\tT\t");
  std::string back = l.QlThua_LayDATA(30001);
  if (soql != 30001 || back.rfind("A1\t30001\t0\t3\t1\t250\tT\t", 0) != 0)
    landfuzz::fail("the register no longer works: " + std::to_string(soql) + " " + back);
  l.QlThuaB_CreateForm();
  l.QlThuaB_AcadToDp("B1\t0\t1\t5\t12\t0\t\t100\t0\t1\tLUC\t0\tPX\tQH\tTT\t0\t");
  if (std::string(l.QlThuaB_TimNhan(1)) != "B1")
    landfuzz::fail("the parcel book no longer works");
  l.QlPoint_Khoidong();
  l.QlPoint_AddPoint("7", "P7", 1.5, 2.5);
  double x = 0, y = 0;
  l.QlPoint_TaoIndex();
  if (l.QlPoint_ShToTd("7", &x, &y) != 1 || x != 1.5 || y != 2.5)
    landfuzz::fail("the point store no longer works");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  landfuzz::Runner &r = landfuzz::landregRunner();
  r.run("FreeFormBd1");
  r.run(std::string_view(reinterpret_cast<const char *>(data), size));
  stillWorks();
  return 0;
}
