// landtool's load and unload. Its exports live in src/batch_tools.
#include "frame/result.h"
#include "frame/tolerances.h"
#include "landtool.h"

namespace land::batch_tools {
// Releases the segment index arrays; defined by the segment index when it is linked in.
__attribute__((weak)) void releaseSegmentIndex();
}  // namespace land::batch_tools

namespace {

__attribute__((constructor)) void landtoolLoad() { land::frame::setCoordinateTolerance(10); }
__attribute__((destructor)) void landtoolUnload() {
  if (land::batch_tools::releaseSegmentIndex) land::batch_tools::releaseSegmentIndex();
  land::frame::releaseResults();
}

}  // namespace
