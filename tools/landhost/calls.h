// Calling an export by name with arguments typed at run time, as the drawing
// host does: integers, doubles, string pointers and output pointers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace landhost {

// One argument: an integer-class value (int or pointer) or a double.
struct Arg {
  bool isDouble = false;
  std::int64_t i = 0;
  double d = 0;
};

enum class Ret { Void, Int, Double, String };

struct CallResult {
  std::int64_t i = 0;   // Int (32-bit value, sign-extended)
  double d = 0;         // Double
  const char *s = nullptr;  // String (null pointer possible)
};

// Calls fn with args. The platform's C calling convention passes integer-class
// and floating arguments in separate register files and spills the rest to
// 8-byte stack slots in argument order, so one generic signature reaches any
// export of up to 6 + 16 integer-class and 8 + 16 double arguments.
CallResult callExport(void *fn, Ret ret, const std::vector<Arg> &args);

}  // namespace landhost
