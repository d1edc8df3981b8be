// landtool's load and unload. Its exports live in src/batch_tools.
#include "batch_tools/qltoado_lists.h"
#include "frame/result.h"
#include "frame/tolerances.h"
#include "landtool.h"

namespace {

__attribute__((constructor)) void landtoolLoad() { land::frame::setCoordinateTolerance(10); }
__attribute__((destructor)) void landtoolUnload() {
  land::batch_tools::releaseSegmentIndex();
  land::frame::releaseResults();
}

}  // namespace
