// Record lines as the host pushes them. The first byte chooses the family
// (and the second its flag); the rest are the lines, LF between, pushed one
// after the other and then read back through the family's walks.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "harness.h"
#include "landreg.h"
#include "landtool.h"

namespace {

using landfuzz::fail;

landtest::Landreg &reg() { return landfuzz::landreg(); }
landtest::Landtool &tool() { return landfuzz::landtool(); }

// Reads the count through the form interface as decimal text. A null answer gives -1, which no
// real count can equal.
int totalCount(const char *table) {
  const char *s = reg().ui().LandUi_Get((std::string(table) + ".TotalCount").c_str());
  return s ? std::atoi(s) : -1;
}

// Unlike the touch of the export calls, null is a failure here: these calls must answer with a
// text, even an empty one. strlen reads up to the terminator, so the address sanitizer can catch a
// text that has none.
void touch(const char *s) {
  if (!s) fail("null text result");
  (void)std::strlen(s);
}

// flag is split up: bit 0 is the first argument of QlThua_DocDl1Thua and also allows an answered
// line to add no record, while the next two bits pick 1 to 4 for QlThua_CapnhatSDL. With flag 6
// bit 0 is 0, and (6 >> 1) % 4 = 3 gives 4.
void registerLines(const std::vector<std::string> &lines, int flag) {
  reg().QlThua_CreateForm("px", "qh", "tt");
  for (const std::string &l : lines) {
    int before = totalCount("TFqlThua.cds1");
    int soql = reg().QlThua_DocDl1Thua(flag & 1, l.c_str());
    int added = totalCount("TFqlThua.cds1") - before;
    // A line the register answers with a number is stored: a new record
    // unless it updated the record of its handle.
    if (added < 0 || added > 1 || (soql != 0 && added == 0 && !(flag & 1)))
      fail("register count moved by " + std::to_string(added) + " for soql " + std::to_string(soql));
    // Also reached when soql is 0, so the lookups must return a text for that number too.
    touch(reg().QlThua_LayDATA(soql));
    touch(reg().QlThua_TimNhanthua(soql, 0, 0));
    reg().QlThua_CapnhatSDL(soql, 1 + (flag >> 1) % 4, "h", l.c_str());
  }
  // The second argument is 0 to start the walk and 1 to go on; an empty text ends it.
  for (const char *h = reg().QlThua_HandVaNext(1, 0); *h; h = reg().QlThua_HandVaNext(1, 1)) {
    touch(reg().QlThua_LayDlThua(1));
    touch(reg().QlThua_Layvitridat());
  }
  int count = 0;
  // Here the first argument starts or continues the walk, and every step gets the same count
  // variable.
  for (const char *s = reg().QlThua_KtCapnhatThua(0, &count); *s; s = reg().QlThua_KtCapnhatThua(1, &count)) {
  }
  int ts = 0, soct = 0;
  // This walk returns a number, so 0 ends it, not an empty text.
  for (int k = reg().QlThua_ToThuaNext(0, &ts, &soct); k; k = reg().QlThua_ToThuaNext(1, &ts, &soct)) {
  }
  reg().QlThua_length(flag % 3 - 1);
}

void bookLines(const std::vector<std::string> &lines, int flag) {
  reg().QlThuaB_CreateForm();
  for (const std::string &l : lines) reg().QlThuaB_AcadToDp(l.c_str());
  reg().QlThuaB_IndexFirst("", "");
  for (const char *h = reg().QlThuaB_HandVaNext(1, 0); *h; h = reg().QlThuaB_HandVaNext(1, 1)) {
    touch(reg().QlThuaB_DpToAcad());
    touch(reg().QlThuaB_LayDlThua(0));
  }
  int count = 0;
  for (const char *s = reg().QlThuaB_KtCapnhatThua(0, &count); *s; s = reg().QlThuaB_KtCapnhatThua(1, &count)) {
  }
  touch(reg().QlThuaB_BinhsaiDientich(flag % 4, 100.0, 0.5));
  reg().QlThuaB_khubang1();
}

void smallBookLines(const std::vector<std::string> &lines, int) {
  reg().QlThuaBNho_CreateForm();
  for (const std::string &l : lines) reg().QlThuaBNho_AcadToDp(l.c_str());
  for (const char *h = reg().QlThuaBNho_HandVaNext(1, 0); *h; h = reg().QlThuaBNho_HandVaNext(1, 1))
    touch(reg().QlThuaBNho_DpToAcad());
  int count = 0;
  for (const char *s = reg().QlThuaBNho_KtCapnhatThua(0, &count); *s;
       s = reg().QlThuaBNho_KtCapnhatThua(1, &count)) {
  }
}

void planningLines(const std::vector<std::string> &lines, int) {
  reg().Qhsdd_CreateForm();
  int n = 0;
  for (const std::string &l : lines) {
    reg().Qhsdd_AcadToDp(l.c_str());
    touch(reg().Qhsdd_DpToAcad());
    // n counts the lines pushed from 1, whether or not the line was accepted.
    touch(reg().Qhsdd_TimNhan(++n));
  }
}

void frameObjectLines(const std::vector<std::string> &lines, int) {
  for (const std::string &l : lines) reg().Khungbd_Add(l.c_str());
  for (const char *s = reg().Khungbd_LoaiNext(0); *s; s = reg().Khungbd_LoaiNext(1)) {
  }
}

void measurementLines(const std::vector<std::string> &lines, int flag) {
  int n = 0;
  for (const std::string &l : lines) {
    // Handles repeat after 1 + flag % 8 lines, so several lines can meet under one handle: flag 2
    // gives H0, H1, H2, H0.
    std::string handle = "H" + std::to_string(n++ % (1 + flag % 8));
    reg().Qlsldo_Docsldo(handle.c_str(), l.c_str());
  }
  reg().Qlsldo_Showform(0);
  // Asks for n + 1 positions after n lines, so at least one lies past what was pushed, even with
  // no lines.
  for (int i = 0; i <= n; ++i) touch(reg().Qlsldo_travehand(i));
}

void noteLines(const std::vector<std::string> &lines, int) {
  reg().Addfiletext_Xoa();
  for (const std::string &l : lines) reg().Addfiletext_Vao(l.c_str());
  // Addfiletext_Ra moves line itself; the loop ends only once it turns negative.
  int line = 0;
  while (line >= 0) touch(reg().Addfiletext_Ra(&line));
}

void certificateFields(const std::vector<std::string> &lines, int flag) {
  for (const std::string &l : lines) {
    // Set anew for each line, since the call gets their addresses; district is 2, 7 or 12.
    int flags = flag, district = 2 + 5 * (flag % 3);
    reg().ShowFormM38(l.c_str(), &flags, &district);
    touch(reg().ResultM38());
  }
}

void errorListLines(const std::vector<std::string> &lines, int flag) {
  for (const std::string &l : lines) reg().AddTbloi(flag & 1, l.c_str());
  reg().ShowFtbloi();
}

void newMapLines(const std::vector<std::string> &lines, int) {
  tool().QlBMoi_CreateForm();
  for (const std::string &l : lines) {
    tool().QlBMoi_AcadToDp(l.c_str());
    touch(tool().QlBMoi_DpToAcad());
  }
}

using Family = void (*)(const std::vector<std::string> &, int);
// The position is what the first input byte selects, modulo the table's size: 23 % 10 = 3 runs
// planningLines. Reordering or adding entries changes what saved inputs exercise.
constexpr Family kFamilies[] = {registerLines,      bookLines,   smallBookLines,    planningLines,
                                frameObjectLines,   measurementLines, noteLines, certificateFields,
                                errorListLines, newMapLines};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  std::string_view text(reinterpret_cast<const char *>(data) + 2, size - 2);
  std::vector<std::string> lines;
  // Copied because the exports need terminated strings, which views into the input are not.
  for (std::string_view l : landfuzz::splitLines(text)) lines.emplace_back(l);
  // Bounds the time of one input, as each line can cost several export calls.
  if (lines.size() > 200) lines.resize(200);
  landfuzz::InWorkDir here;
  reg().FreeFormBd1();
  kFamilies[data[0] % std::size(kFamilies)](lines, data[1]);
  return 0;
}
