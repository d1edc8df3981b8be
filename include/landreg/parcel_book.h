/* landreg exports: parcel book families. */
#ifndef LANDREG_PARCEL_BOOK_H
#define LANDREG_PARCEL_BOOK_H

#include "../land_export.h"

LAND_BEGIN_DECLS

LAND_END_DECLS

#endif
