/* landreg: parcel register, statistical reports, parcel book, survey points
   and lines, drawing catalogs. Every export of the library is declared here or
   in the family headers included below. Strings are NUL-terminated 8-bit texts
   (TCVN3 or VNI as the drawing holds them); a NULL string counts as empty.
   Returned strings stay valid until the next export call that writes the
   library's result string. */
#ifndef LANDREG_H
#define LANDREG_H

#include "land_export.h"
#include "landui.h"

LAND_BEGIN_DECLS

/* Library frame */
LANDAPI int LANDCALL KtDecimalSeparator(void);
LANDAPI void LANDCALL FreeFormBd1(void);

LAND_END_DECLS

#include "landreg/parcel_register.h"
#include "landreg/parcel_book.h"
#include "landreg/survey.h"
#include "landreg/catalogs.h"

#endif
