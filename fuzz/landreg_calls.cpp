// Scripts of export calls and dialog answers over every family of landreg
// (the script language is in harness.h). Each input starts from released
// forms, as after FreeFormBd1; after it the families must still work as
// for a fresh host.
#include <string>

#include "harness.h"

namespace {

// A fresh register, parcel book and point store take and return a record.
void stillWorks() {
  landtest::Lib &l = landfuzz::landreg();
  l.fn<void()>("FreeFormBd1")();
  l.fn<int(const char *, const char *, const char *)>("QlThua_CreateForm")("px", "qh", "tt");
  int soql = l.fn<int(int, const char *)>("QlThua_DocDl1Thua")(0, "A1\t0\t0\t3\t1\t250\tT\t");
  std::string back = l.fn<const char *(int)>("QlThua_LayDATA")(30001);
  if (soql != 30001 || back.rfind("A1\t30001\t0\t3\t1\t250\tT\t", 0) != 0)
    landfuzz::fail("the register no longer works: " + std::to_string(soql) + " " + back);
  l.fn<int()>("QlThuaB_CreateForm")();
  l.fn<int(const char *)>("QlThuaB_AcadToDp")("B1\t0\t1\t5\t12\t0\t\t100\t0\t1\tLUC\t0\tPX\tQH\tTT\t0\t");
  if (std::string(l.fn<const char *(int)>("QlThuaB_TimNhan")(1)) != "B1")
    landfuzz::fail("the parcel book no longer works");
  l.fn<void()>("QlPoint_Khoidong")();
  l.fn<int(const char *, const char *, double, double)>("QlPoint_AddPoint")("7", "P7", 1.5, 2.5);
  double x = 0, y = 0;
  l.fn<void()>("QlPoint_TaoIndex")();
  if (l.fn<int(const char *, double *, double *)>("QlPoint_ShToTd")("7", &x, &y) != 1 || x != 1.5 || y != 2.5)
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
