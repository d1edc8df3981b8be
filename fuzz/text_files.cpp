// Text files the families read: the land type catalog "vietchu.txt" and the
// files its dialog opens, the certificate dialog's site file, note files,
// the parcel book's legal-area import. The first byte chooses the reader;
// the rest is the file.
#include <string>

#include "harness.h"

namespace {

struct Reader {
  const char *file;    // the name the input is written under
  const char *script;  // what reads it
};

const char *kBook =
    "QlThuaB_CreateForm\n"
    "QlThuaB_AcadToDp|B1\\t0\\t1\\t5\\t12\\t0\\t\\t100\\t0\\t1\\tLUC\\t0\\tPX\\tQH\\tTT\\t0\\t\n"
    "QlThuaB_AcadToDp|B2\\t0\\t1\\t5\\t13\\t1\\t\\t50.25\\t60\\t1\\tGT_\\t1\\tPX\\tQH\\tTT\\t0\\t\n";

const Reader kReaders[] = {
    {"vietchu.txt", "ShowFormLrd|0|0|1|Standard\\r\\nVNI\n@BOK|do|click\nResultLrd\nResultTstyle\n"},
    {"in.x", "ShowFormLrd|0|0|1|\n@Open|do|click\n!in.x\n@*|3|x\nResultLrd\n"},
    {"qd38_site.txt", "ShowFormM38||0|2\n@*|1|x\n@*|2|1\nResultM38\n"},
    {"in.x", "Addfiletext_Vao|line\nAddfiletext_Xem\n@TBThemfile|do|click\n!in.x\n@TBLuu|do|click\nAddfiletext_Ra|0\n"
           "Addfiletext_Ra|1\nAddfiletext_Ra|2\n"},
    {"in.x", "QlThuaB_ShowForm\n@mnBosungDt|do|click\n!1\n!in.x\n!1\nQlThuaB_KtCapnhatThua|0|0\nQlThuaB_DpToAcad\n"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const Reader &r = kReaders[data[0] % std::size(kReaders)];
  landfuzz::Runner &run = landfuzz::landregRunner();
  run.run("FreeFormBd1");
  run.run(std::string(data[0] % std::size(kReaders) == 4 ? kBook : "") + ">" + r.file + "|" +
          landfuzz::escape(std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1)) + "\n" + r.script);
  return 0;
}
