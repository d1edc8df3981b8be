// Scripts of export calls and dialog answers over every family of landreg
// (the script language is in harness.h). Each input starts from released
// forms, as after FreeFormBd1.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  landfuzz::Runner &r = landfuzz::landregRunner();
  r.run("FreeFormBd1");
  r.run(std::string_view(reinterpret_cast<const char *>(data), size));
  return 0;
}
