// Filter texts: the host's filters of the parcel book and the filter boxes of
// the register's and the parcel book's replace dialogs. The first byte
// chooses the path; the rest is the text (for QlThuaB_IndexFirst: the index
// name, LF, the filter). A refused text must leave the table's filter as it
// was, and a walk must see exactly the records the view counts.
#include <cstdlib>
#include <string>

#include "harness.h"

namespace {

using landfuzz::escape;
using landfuzz::fail;

// A small register and parcel book to filter.
const char *kRegister =
    "QlThua_CreateForm|px|qh|tt\n"
    "QlThua_DocDl1Thua|0|A1\\t0\\t0\\t3\\t1\\t250\\tT\\t\\tNguyen\\tAn\\t\\t\\t\\t\\t\\t\\t0\\t\\t\\t\\t\\t1\\t0\\t\n"
    "QlThua_DocDl1Thua|0|A2\\t0\\t0\\t3\\t2\\t150.5\\tLUC\\t\\tTran\\tBinh\\t\\t\\t\\t\\t\\t\\t1\\t\\t\\t\\t\\t0\\t0\\t\n"
    "QlThua_DocDl1Thua|0|A3\\t0\\t0\\t4\\t1\\t90\\tXD\\t\\t\\t\\t\\t\\t\\t\\t\\t\\t0\\t\\t\\t\\t\\t2\\t3\\t\n"
    "QlThua_DocDl1Thua|0|A4\\t0\\t0\\t4\\t-1\\t10\\tTL\\t\\t\\t\\t\\t\\t\\t\\t\\t\\t0\\t\\t\\t\\t\\t0\\t9\\t\n";

const char *kBook =
    "QlThuaB_CreateForm\n"
    "QlThuaB_AcadToDp|B1\\t0\\t1\\t5\\t12\\t0\\t\\t100\\t0\\t1\\tLUC\\t0\\tPX\\tQH\\tTT\\t0\\t\n"
    "QlThuaB_AcadToDp|B2\\t0\\t2\\t5\\t12\\t1\\t\\t50.25\\t60\\t1\\tGT_\\t1\\tPX\\tQH\\tTT\\t0\\t\n"
    "QlThuaB_AcadToDp|B3\\t0\\t0\\t6\\t7\\t0\\t\\t30\\t0\\t2\\tONT\\t0\\tPX2\\tQH\\tTT\\t1\\t\n";

std::string get(const std::string &path) {
  const char *s = landfuzz::landreg().ui().LandUi_Get(path.c_str());
  return s ? s : "";
}

// The walk of the view sees as many records as the view counts.
void checkWalk(const std::string &table) {
  int n = std::atoi(get(table + ".RecordCount").c_str());
  auto act = landfuzz::landreg().ui().LandUi_Do;
  int seen = 0;
  if (n > 0) {
    act((table + "").c_str(), "first");
    while (get(table + ".Eof") != "1" && seen <= n) {
      ++seen;
      act(table.c_str(), "next");
    }
  }
  if (seen != n) fail(table + ": a walk saw " + std::to_string(seen) + " of " + std::to_string(n) + " records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
  landfuzz::Runner &r = landfuzz::landregRunner();
  r.run("FreeFormBd1");
  switch (data[0] % 4) {
    case 0: {
      size_t lf = text.find('\n');
      std::string index = lf == std::string::npos ? "" : text.substr(0, lf);
      std::string filter = lf == std::string::npos ? text : text.substr(lf + 1);
      r.run(std::string(kBook) + "QlThuaB_locdulieutuCAD|khu>0\n");
      std::string before = get("TFQlThuaB1.cds_qlthuaB.Filter");
      auto indexFirst = landfuzz::landreg().QlThuaB_IndexFirst;
      int n = indexFirst(index.c_str(), filter.c_str());
      std::string after = get("TFQlThuaB1.cds_qlthuaB.Filter");
      if (n < 0 && after != before) fail("a refused filter changed the filter to " + after);
      if (n >= 0 && n != std::atoi(get("TFQlThuaB1.cds_qlthuaB.RecordCount").c_str())) fail("count differs");
      checkWalk("TFQlThuaB1.cds_qlthuaB");
      r.run("QlThuaB_HandVaNext|1|0\nQlThuaB_HandVaNext|1|1\nQlThuaB_DpToAcad\nQlThuaB_SopcMax|5|PX|12\n");
      break;
    }
    case 1:
      r.run(std::string(kBook) + "QlThuaB_locdulieutuCAD|" + escape(text) +
            "\nQlThuaB_HandVaNext|1|0\nQlThuaB_ThaythedltuCAD|khu|3\nQlThuaB_KtCapnhatThua|0|0\n");
      checkWalk("TFQlThuaB1.cds_qlthuaB");
      break;
    case 2:
      // The register's "filter and replace" dialog, filtering with the text.
      r.run(std::string(kRegister) + "QlThua_ShowForm||0|0\n@thaythe|do|click\n@CBLoc.Checked|set|1\n@Eloc|set|" +
            escape(text) + "\n@BOK|do|click\n!1\n");
      checkWalk("TFqlThua.cds1");
      break;
    case 3:
      r.run(std::string(kBook) + "QlThuaB_ShowForm\n@mnThaytheLoc|do|click\n@Eloc|set|" + escape(text) +
            "\n@BOK|do|click\n!1\n");
      checkWalk("TFQlThuaB1.cds_qlthuaB");
      break;
  }
  return 0;
}
