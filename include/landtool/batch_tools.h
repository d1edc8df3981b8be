/* landtool exports: segment index, file list, point loading, command list, new-map table. */
#ifndef LANDTOOL_BATCH_TOOLS_H
#define LANDTOOL_BATCH_TOOLS_H

#include "../land_export.h"

LAND_BEGIN_DECLS

LAND_END_DECLS

#endif
