// What every export does at the C boundary: string arguments copied (a null
// pointer is an empty string), outputs written only through pointers that are
// not null, pending timers run as the host's message loop would have run
// them, and no exception escapes.
#pragma once

#include <string>
#include <utility>

#include "land_export.h"
#include "ui/service/dialogs.h"

namespace land::frame {

inline std::string arg(const char *s) { return s ? std::string(s) : std::string(); }

// Writes v through an output pointer the host passed (nothing when it is null).
template <class T, class V>
inline void put(T *out, V v) {
  if (out) *out = static_cast<T>(v);
}

// Called from the guards' catch blocks. Normally does nothing; with the
// environment variable LAND_ABORT_ON_ESCAPE set (the fuzz targets set it) it
// prints the exception and aborts, so a fault that the guard would turn into
// a quiet empty result is seen.
void escapedAtBoundary() noexcept;

// Runs body and returns its result; any exception ends as fallback.
template <class R, class F>
R guard(R fallback, F &&body) noexcept {
  try {
    ui::runIdle();
    return body();
  } catch (...) {
    escapedAtBoundary();
    return fallback;
  }
}

// For exports without a result.
template <class F>
void guardVoid(F &&body) noexcept {
  try {
    ui::runIdle();
    body();
  } catch (...) {
    escapedAtBoundary();
  }
}

}  // namespace land::frame
