// Scripts of export calls and dialog answers over every family of landtool
// (the script language is in harness.h).
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  landfuzz::landtoolRunner().run(std::string_view(reinterpret_cast<const char *>(data), size));
  return 0;
}
