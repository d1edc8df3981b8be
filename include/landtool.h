/* landtool: segment coordinate index, file list and batch dialog, point
   loading dialog, command list, new-map parcel table. Strings are
   NUL-terminated 8-bit texts; a NULL string counts as empty. Which result
   string each export writes: landtool/batch_tools.h.
   landtool has no release export: its forms and their data (the segment
   index, the result lists, the command catalogue) live until the library
   is unloaded. Nothing is needed before unloading it: no dialog outlives
   its export, nothing is written at unload, and the handler goes with the
   library. */
#ifndef LANDTOOL_H
#define LANDTOOL_H

#include "land_export.h"
#include "landui.h"

#include "landtool/batch_tools.h"

#endif
