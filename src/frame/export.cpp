/*
 * Makes exceptions caught at the C boundary visible, by a line on stderr and an abort, when the
 * environment asks for it.
 */
#include "frame/export.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "ui/ui.h"

namespace land::frame {

void escapedAtBoundary() noexcept {
  if (!std::getenv("LAND_ABORT_ON_ESCAPE")) return;
  try {
    // Rethrows the exception being handled, so this must be called from a catch block.
    throw;
  } catch (const ui::Abort &) {
    // ui::Abort is let through quietly, without a report or an abort.
    return;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "exception at the export boundary: %s: %s\n", typeid(e).name(), e.what());
  } catch (...) {
    std::fprintf(stderr, "exception at the export boundary: not a std::exception\n");
  }
  std::abort();
}

}  // namespace land::frame
