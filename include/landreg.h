/* landreg: parcel register, statistical reports, parcel book, survey points
   and lines, drawing catalogs. Every export of the library is declared here or
   in the family headers included below. Strings are NUL-terminated 8-bit texts
   (TCVN3 or VNI as the drawing holds them); a NULL string counts as empty.
   Every string an export returns is the library's main result string,
   valid until the next export that returns a string (LandUi_Get has its
   own, valid until the next LandUi_Get). */
#ifndef LANDREG_H
#define LANDREG_H

#include "land_export.h"
#include "landui.h"

LAND_BEGIN_DECLS

/* Library frame */
LANDAPI int LANDCALL KtDecimalSeparator(void);
/* Empties the tables and releases the forms of the library, and closes every
   spreadsheet workbook it holds (the files written stay); afterwards every
   export behaves as in a freshly loaded library. Two forms stay until the
   library is unloaded: the planning table TFqhsdd with its records, and the
   area-balancing choice TFcachcandoidt (made with the register; it holds no
   record, only the way last chosen in it). The automation handler stays
   installed. */
LANDAPI void LANDCALL FreeFormBd1(void);
/* Error list window: clear = 0 empties the list first; text becomes its last line. */
LANDAPI void LANDCALL AddTbloi(int clear, const char *text);
/* Shows the error list modally; returns its modal result. The lines stay. */
LANDAPI int LANDCALL ShowFtbloi(void);
/* Splash window: shown on top without waiting; it hides and is released 2000 ms later. */
LANDAPI void LANDCALL ShowFormAbt(void);
/* Hides the splash window if it exists. */
LANDAPI void LANDCALL CloseFormAbt(void);

/* Function-pointer types, PFN_<export>, for a host that finds the exports
   by name (dlsym, GetProcAddress): each carries the calling convention. */
typedef int (LANDCALL *PFN_KtDecimalSeparator)(void);
typedef void (LANDCALL *PFN_FreeFormBd1)(void);
typedef void (LANDCALL *PFN_AddTbloi)(int clear, const char *text);
typedef int (LANDCALL *PFN_ShowFtbloi)(void);
typedef void (LANDCALL *PFN_ShowFormAbt)(void);
typedef void (LANDCALL *PFN_CloseFormAbt)(void);

LAND_END_DECLS

#include "landreg/parcel_register.h"
#include "landreg/parcel_book.h"
#include "landreg/survey.h"
#include "landreg/catalogs.h"

#endif
