/* landreg exports: catalogs families. */
#ifndef LANDREG_CATALOGS_H
#define LANDREG_CATALOGS_H

#include "../land_export.h"

LAND_BEGIN_DECLS

LAND_END_DECLS

#endif
