#include "calls.h"

#include <cstring>
#include <stdexcept>

namespace landhost {

#if defined(__x86_64__) && !defined(_WIN32)
constexpr size_t kIntRegs = 6;
#elif defined(__aarch64__) && !defined(__APPLE__)
constexpr size_t kIntRegs = 8;
#else
#error "landhost's generic export call knows the x86-64 System V and AArch64 conventions only"
#endif
constexpr size_t kDoubleRegs = 8;
constexpr size_t kStackSlots = 16;

namespace {

using I = std::int64_t;
using D = double;

#if defined(__x86_64__)
#define LANDHOST_INT_PARAMS I, I, I, I, I, I
#define LANDHOST_INT_ARGS r[0], r[1], r[2], r[3], r[4], r[5]
#else
#define LANDHOST_INT_PARAMS I, I, I, I, I, I, I, I
#define LANDHOST_INT_ARGS r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]
#endif
#define LANDHOST_PARAMS \
  LANDHOST_INT_PARAMS, D, D, D, D, D, D, D, D, I, I, I, I, I, I, I, I, I, I, I, I, I, I, I, I
#define LANDHOST_ARGS                                                                                       \
  LANDHOST_INT_ARGS, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], s[0], s[1], s[2], s[3], s[4], s[5], \
      s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13], s[14], s[15]

template <class R>
R invoke(void *fn, const I *r, const D *f, const I *s) {
  auto *p = reinterpret_cast<R (*)(LANDHOST_PARAMS)>(fn);
  return p(LANDHOST_ARGS);
}

}  // namespace

CallResult callExport(void *fn, Ret ret, const std::vector<Arg> &args) {
  I r[kIntRegs] = {};
  D f[kDoubleRegs] = {};
  I s[kStackSlots] = {};
  size_t ni = 0, nd = 0, ns = 0;
  for (const Arg &a : args) {
    if (a.isDouble && nd < kDoubleRegs) {
      f[nd++] = a.d;
    } else if (!a.isDouble && ni < kIntRegs) {
      r[ni++] = a.i;
    } else {
      if (ns == kStackSlots) throw std::runtime_error("too many arguments");
      if (a.isDouble) std::memcpy(&s[ns++], &a.d, sizeof(double));
      else s[ns++] = a.i;
    }
  }
  CallResult res;
  switch (ret) {
    case Ret::Void: invoke<void>(fn, r, f, s); break;
    case Ret::Int: res.i = invoke<int>(fn, r, f, s); break;
    case Ret::Double: res.d = invoke<double>(fn, r, f, s); break;
    case Ret::String: res.s = invoke<const char *>(fn, r, f, s); break;
  }
  return res;
}

}  // namespace landhost
