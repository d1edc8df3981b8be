// Record lines as the host pushes them. The first byte chooses the family
// (and the second its flag); the rest are the lines, LF between, pushed one
// after the other and then read back through the family's walks.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "harness.h"
#include "landreg.h"
#include "landtool.h"

namespace {

using landfuzz::fail;

template <class F>
F *fn(landtest::Lib &lib, const char *name) {
  return reinterpret_cast<F *>(lib.sym(name));
}
#define REG(name) fn<std::remove_pointer_t<decltype(&name)>>(landfuzz::landreg(), #name)
#define TOOL(name) fn<std::remove_pointer_t<decltype(&name)>>(landfuzz::landtool(), #name)

int totalCount(const char *table) {
  const char *s = REG(LandUi_Get)((std::string(table) + ".TotalCount").c_str());
  return s ? std::atoi(s) : -1;
}

void touch(const char *s) {
  if (!s) fail("null text result");
  (void)std::strlen(s);
}

void registerLines(const std::vector<std::string> &lines, int flag) {
  REG(QlThua_CreateForm)("px", "qh", "tt");
  for (const std::string &l : lines) {
    int before = totalCount("TFqlThua.cds1");
    int soql = REG(QlThua_DocDl1Thua)(flag & 1, l.c_str());
    int added = totalCount("TFqlThua.cds1") - before;
    // A line the register answers with a number is stored: a new record
    // unless it updated the record of its handle.
    if (added < 0 || added > 1 || (soql != 0 && added == 0 && !(flag & 1)))
      fail("register count moved by " + std::to_string(added) + " for soql " + std::to_string(soql));
    touch(REG(QlThua_LayDATA)(soql));
    touch(REG(QlThua_TimNhanthua)(soql, 0, 0));
    REG(QlThua_CapnhatSDL)(soql, 1 + (flag >> 1) % 4, "h", l.c_str());
  }
  for (const char *h = REG(QlThua_HandVaNext)(1, 0); *h; h = REG(QlThua_HandVaNext)(1, 1)) {
    touch(REG(QlThua_LayDlThua)(1));
    touch(REG(QlThua_Layvitridat)());
  }
  int count = 0;
  for (const char *s = REG(QlThua_KtCapnhatThua)(0, &count); *s; s = REG(QlThua_KtCapnhatThua)(1, &count)) {
  }
  int ts = 0, soct = 0;
  for (int k = REG(QlThua_ToThuaNext)(0, &ts, &soct); k; k = REG(QlThua_ToThuaNext)(1, &ts, &soct)) {
  }
  REG(QlThua_length)(flag % 3 - 1);
}

void bookLines(const std::vector<std::string> &lines, int flag) {
  REG(QlThuaB_CreateForm)();
  for (const std::string &l : lines) REG(QlThuaB_AcadToDp)(l.c_str());
  REG(QlThuaB_IndexFirst)("", "");
  for (const char *h = REG(QlThuaB_HandVaNext)(1, 0); *h; h = REG(QlThuaB_HandVaNext)(1, 1)) {
    touch(REG(QlThuaB_DpToAcad)());
    touch(REG(QlThuaB_LayDlThua)(0));
  }
  int count = 0;
  for (const char *s = REG(QlThuaB_KtCapnhatThua)(0, &count); *s; s = REG(QlThuaB_KtCapnhatThua)(1, &count)) {
  }
  touch(REG(QlThuaB_BinhsaiDientich)(flag % 4, 100.0, 0.5));
  REG(QlThuaB_khubang1)();
}

void smallBookLines(const std::vector<std::string> &lines, int) {
  REG(QlThuaBNho_CreateForm)();
  for (const std::string &l : lines) REG(QlThuaBNho_AcadToDp)(l.c_str());
  for (const char *h = REG(QlThuaBNho_HandVaNext)(1, 0); *h; h = REG(QlThuaBNho_HandVaNext)(1, 1))
    touch(REG(QlThuaBNho_DpToAcad)());
  int count = 0;
  for (const char *s = REG(QlThuaBNho_KtCapnhatThua)(0, &count); *s;
       s = REG(QlThuaBNho_KtCapnhatThua)(1, &count)) {
  }
}

void planningLines(const std::vector<std::string> &lines, int) {
  REG(Qhsdd_CreateForm)();
  int n = 0;
  for (const std::string &l : lines) {
    REG(Qhsdd_AcadToDp)(l.c_str());
    touch(REG(Qhsdd_DpToAcad)());
    touch(REG(Qhsdd_TimNhan)(++n));
  }
}

void frameObjectLines(const std::vector<std::string> &lines, int) {
  for (const std::string &l : lines) REG(Khungbd_Add)(l.c_str());
  for (const char *s = REG(Khungbd_LoaiNext)(0); *s; s = REG(Khungbd_LoaiNext)(1)) {
  }
}

void measurementLines(const std::vector<std::string> &lines, int flag) {
  int n = 0;
  for (const std::string &l : lines) {
    std::string handle = "H" + std::to_string(n++ % (1 + flag % 8));
    REG(Qlsldo_Docsldo)(handle.c_str(), l.c_str());
  }
  REG(Qlsldo_Showform)(0);
  for (int i = 0; i <= n; ++i) touch(REG(Qlsldo_travehand)(i));
}

void noteLines(const std::vector<std::string> &lines, int) {
  REG(Addfiletext_Xoa)();
  for (const std::string &l : lines) REG(Addfiletext_Vao)(l.c_str());
  int line = 0;
  while (line >= 0) touch(REG(Addfiletext_Ra)(&line));
}

void certificateFields(const std::vector<std::string> &lines, int flag) {
  for (const std::string &l : lines) {
    int flags = flag, district = 2 + 5 * (flag % 3);
    REG(ShowFormM38)(l.c_str(), &flags, &district);
    touch(REG(ResultM38)());
  }
}

void errorListLines(const std::vector<std::string> &lines, int flag) {
  for (const std::string &l : lines) REG(AddTbloi)(flag & 1, l.c_str());
  REG(ShowFtbloi)();
}

void newMapLines(const std::vector<std::string> &lines, int) {
  TOOL(QlBMoi_CreateForm)();
  for (const std::string &l : lines) {
    TOOL(QlBMoi_AcadToDp)(l.c_str());
    touch(TOOL(QlBMoi_DpToAcad)());
  }
}

using Family = void (*)(const std::vector<std::string> &, int);
constexpr Family kFamilies[] = {registerLines,      bookLines,   smallBookLines,    planningLines,
                                frameObjectLines,   measurementLines, noteLines, certificateFields,
                                errorListLines, newMapLines};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  std::string_view text(reinterpret_cast<const char *>(data) + 2, size - 2);
  std::vector<std::string> lines;
  for (std::string_view l : landfuzz::splitLines(text)) lines.emplace_back(l);
  if (lines.size() > 200) lines.resize(200);
  landfuzz::InWorkDir here;
  REG(FreeFormBd1)();
  kFamilies[data[0] % std::size(kFamilies)](lines, data[1]);
  return 0;
}
