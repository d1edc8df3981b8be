/* landreg exports: parcel register families. */
#ifndef LANDREG_PARCEL_REGISTER_H
#define LANDREG_PARCEL_REGISTER_H

#include "../land_export.h"

LAND_BEGIN_DECLS

LAND_END_DECLS

#endif
