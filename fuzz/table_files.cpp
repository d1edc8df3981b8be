// Table files opened by each family. The first byte chooses the family; the
// second, when odd, has the family save a valid file first and overwrites
// bytes of it from the third byte on (two bytes of offset, then the bytes);
// when even, the input from the third byte on is the whole file.
#include <fstream>
#include <iterator>
#include <string>

#include "harness.h"

namespace {

using landfuzz::fail;

struct Family {
  const char *prepare;  // makes and saves a valid file "good" (the family's own extension)
  const char *saved;    // the name that file gets
  const char *open;     // opens "in.x" (the fuzzed file)
};

const Family kFamilies[] = {
    // parcel register: binary pair, opened from the editor's menu
    {"QlThua_CreateForm|px|qh|tt\n"
     "QlThua_DocDl1Thua|0|A1\\t0\\t0\\t3\\t1\\t250\\tT\\t\\tNguyen\\tAn\\t\\t\\t\\t\\t\\t\\t0\\t\\t\\t\\t\\t1\\t0\\t\n"
     "QlThua_AddDtTo|0|3|1000|2500.5\n"
     "QlThua_ShowForm||0|0\n@Savefnhiphan|do|click\n!good\n",
     "good.cd1", "QlThua_ShowForm||0|0\n@Openfnhiphan|do|click\n!in.x\n"},
    // map frame templates
    {"Khungbd_Add|M1\\tH1\\t1\\t1\\t1\\t2\\t3\\t4\\t5\\t6\\t7\\t8\\t9\\tnote\\t0\\t1\\t\n"
     "Khungbd_ShowForm\n@Tsave1|do|click\n!good.mau\n",
     "good.mau", "Khungbd_ShowForm\n@topen1|do|click\n!in.x\n"},
    // line store: line and vertex files
    {"QlLine_Khoidong\nQlLine_AddLine2p|0|0|10|10|H1\nQlLine_AddLine2p|10|10|20|0|H2\n"
     "QlLine_SaveFile|good|goodv\n",
     "good", "QlLine_LoadFile|in.x|goodv\nQlLine_GetSize\nQlLine_XYvaHandNext|0\nQlLine_LoadFile|goodv|in.x\n"},
    // line store dialog's Open
    {"QlLine_Khoidong\nQlLine_AddLine2p|0|0|10|10|H1\nQlLine_SaveFile|good|goodv\n", "good",
     "QlLine_ShowForm\n@Button4|do|click\n!in.x\n!goodv\n"},
    // point reload's table
    {"QlDiem_CreateForm|0\nQlDiem_Vao1Diem|1|2|P1|H1|0|0\nQlDiem_Vao1Diem|3|4|P2|H2|1|0\n"
     "QlDiem_ShowForm|0\n@Savebangtoado1|do|click\n!good\n",
     "good.cds", "QlDiem_CreateForm|0\nQlDiem_ShowForm|0\n@Doclaifile1|do|click\n!in.x\n"},
    // limit windows: the table of its file
    {"Ftdgh_show|0|good\nFtdgh_add|0|0|10|10|w1\n", "good", "Ftdgh_show|0|in.x\nFtdgh_kt|5|5\nFtdgh_add|1|1|2|2|x\n",
},
};

std::string readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  const Family &f = kFamilies[data[0] % std::size(kFamilies)];
  std::string bytes(reinterpret_cast<const char *>(data) + 2, size - 2);
  landfuzz::Runner &r = landfuzz::landregRunner();
  r.run("FreeFormBd1");
  r.run(f.prepare);
  std::string file = bytes;
  if (data[1] % 2 == 1) {
    file = readAll(landfuzz::inWork(f.saved));
    if (file.empty()) fail(std::string("no file saved by ") + f.prepare);
    if (bytes.size() >= 2) {
      size_t at = (static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1])) * 16u % file.size();
      for (size_t i = 2; i < bytes.size() && at < file.size(); ++i, ++at) file[at] = bytes[i];
    }
  }
  landfuzz::writeWorkFile("in.x", file);
  r.run(f.open, false);
  return 0;
}
