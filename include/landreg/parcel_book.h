/* landreg exports: parcel book families.

   QlThuaB_*    the parcel book ("HSB"): one record per parcel label, keyed by
                the label's entity handle. Record line: Acad, Soql, Khu, Soto,
                socu, Sopc, Soct, Dtpl, Dtmoi, Loaidt, Lrd, Kt, PX, QH, TT,
                loaibd, each followed by a TAB. QlThuaB_CreateForm comes first.
   QlThuaBNho_* the small parcel book: the same protocol over a reduced
                table. Record line: Acad, Soql, soto, socu, Sopc, soct, Loaird,
                dtpl, dtmoi, loaidt, kt.
   Qhsdd_*      the land-use planning table. Record line: Acad, soql, dt,
                Maht, Maqh, Kyqh. Its form lives until the library is unloaded.
   Every export here that returns a string returns landreg's main result
   string, valid until the next landreg export that returns a string;
   "not found" is an empty string or 0. */
#ifndef LANDREG_PARCEL_BOOK_H
#define LANDREG_PARCEL_BOOK_H

#include "../land_export.h"

LAND_BEGIN_DECLS

/* ---- parcel book ---- */
/* Creates the forms on the first call; on every call empties the table,
   switches its filter off and restarts the management number counter. 0. */
LANDAPI int LANDCALL QlThuaB_CreateForm(void);
/* Shows the parcel book dialog; returns its action code (0 cancel, 1 close,
   2 acad, 11..19 the commands that ask the host to act on the drawing). */
LANDAPI int LANDCALL QlThuaB_ShowForm(void);
/* Pushes one label as a record line (found by handle, else appended). 0. */
LANDAPI int LANDCALL QlThuaB_AcadToDp(const char *line);
/* The current record as a record line; empty when nothing is in view. */
LANDAPI const char *LANDCALL QlThuaB_DpToAcad(void);
/* The same with "0" in the Kt position; the argument is ignored. */
LANDAPI const char *LANDCALL QlThuaB_LayDlThua(int unused);
/* Handle of the first record with this management number, or empty. */
LANDAPI const char *LANDCALL QlThuaB_TimNhan(int soql);
/* Filters, zero-pads the parcel numbers in view, adds "khu>0" to the filter,
   makes the index current and goes to the first record. Records in view;
   -1 for an unknown index name or a filter text that does not parse. */
LANDAPI int LANDCALL QlThuaB_IndexFirst(const char *indexName, const char *filter);
/* mode 0: handle of the current record; else direction 0 first, <0 prior,
   >0 next, and the handle reached (empty past either end). */
LANDAPI const char *LANDCALL QlThuaB_HandVaNext(int mode, int direction);
/* Highest split number of the records of this land type code, or 0. */
LANDAPI int LANDCALL QlThuaB_SopcGtTlMax(const char *lrd);
/* Highest split number of one parcel (commune, sheet, old number), or 0. */
LANDAPI int LANDCALL QlThuaB_SopcMax(int soto, const char *px, const char *socu);
/* Stores the legal area and land type into the first record of that commune,
   zone, sheet and old number; its handle, or empty. */
LANDAPI const char *LANDCALL QlThuaB_CnSDL(const char *px, int khu, int soto, const char *socu, double dtpl,
                                         const char *lrd);
/* Pops the changed records: first = 0 starts, then first = 1 until the
   result is empty; each line handed out has its record's Kt cleared. Every
   call writes *count: the number of changed records on the call with
   first = 0, 0 on the others and when nothing is pending. */
LANDAPI const char *LANDCALL QlThuaB_KtCapnhatThua(int first, int *count);
/* Sets the table's filter and switches it on. */
LANDAPI void LANDCALL QlThuaB_locdulieutuCAD(const char *filter);
/* Sets "khu" or "loaidt" of every record in view to value (a decimal
   integer; any other value changes nothing). */
LANDAPI void LANDCALL QlThuaB_ThaythedltuCAD(const char *fieldName, const char *value);
/* Puts every zone above 1 into zone 1 and leaves "kt>0" in view. 0. */
LANDAPI int LANDCALL QlThuaB_khubang1(void);
/* Balances a zone's allocated area to target on its largest road or canal
   part: the changed record line, "0" when nothing is to do, empty when the
   difference reaches tolerance or no part can take it. */
LANDAPI const char *LANDCALL QlThuaB_BinhsaiDientich(int khu, double target, double tolerance);

/* ---- small parcel book ---- */
/* Creates the form on the first call; on every call empties the table,
   switches its filter off and restarts the counter. 0. */
LANDAPI int LANDCALL QlThuaBNho_CreateForm(void);
/* Shows the small parcel book dialog; returns its action code. */
LANDAPI int LANDCALL QlThuaBNho_ShowForm(void);
/* As the QlThuaB_ export of the same name, over the small book's line. */
LANDAPI int LANDCALL QlThuaBNho_AcadToDp(const char *line);
/* As QlThuaB_DpToAcad. */
LANDAPI const char *LANDCALL QlThuaBNho_DpToAcad(void);
/* As QlThuaB_LayDlThua. */
LANDAPI const char *LANDCALL QlThuaBNho_LayDlThua(int unused);
/* As QlThuaB_TimNhan. */
LANDAPI const char *LANDCALL QlThuaBNho_TimNhan(int soql);
/* As QlThuaB_HandVaNext, except that direction 0 stays on the current record
   (empty at the end of the view). */
LANDAPI const char *LANDCALL QlThuaBNho_HandVaNext(int mode, int direction);
/* As QlThuaB_SopcGtTlMax, over the field Loaird. */
LANDAPI int LANDCALL QlThuaBNho_SopcGtTlMax(const char *lrd);
/* Highest split number of the parcel with this sheet and old number; the
   table has no commune, so px takes no part. */
LANDAPI int LANDCALL QlThuaBNho_SopcMax(int soto, const char *px, const char *socu);
/* Stores the legal area and land type into the first record of that sheet
   and old number; its handle, or empty. */
LANDAPI const char *LANDCALL QlThuaBNho_CnSDL(int soto, const char *socu, double dtpl, const char *lrd);
/* As QlThuaB_KtCapnhatThua, *count included. */
LANDAPI const char *LANDCALL QlThuaBNho_KtCapnhatThua(int first, int *count);

/* ---- land-use planning table ---- */
/* Creates the form on the first call; on every call empties the table,
   switches its filter off and restarts the counter. 0. */
LANDAPI int LANDCALL Qhsdd_CreateForm(void);
/* Stores one label (found by handle, else added; soql 0 gets the next number). 0. */
LANDAPI int LANDCALL Qhsdd_AcadToDp(const char *line);
/* Shows the planning dialog (created without emptying when needed); returns
   1 for "Close", 2 for "Acad" (the last code when closed by the frame). */
LANDAPI int LANDCALL Qhsdd_ShowForm(void);
/* The current record's line; "" on an empty table. */
LANDAPI const char *LANDCALL Qhsdd_DpToAcad(void);
/* The handle of the first record with this soql (IDsoql stays current), or "". */
LANDAPI const char *LANDCALL Qhsdd_TimNhan(int soql);

/* Function-pointer types, PFN_<export>, for a host that finds the exports
   by name (dlsym, GetProcAddress): each carries the calling convention. */
typedef int (LANDCALL *PFN_QlThuaB_CreateForm)(void);
typedef int (LANDCALL *PFN_QlThuaB_ShowForm)(void);
typedef int (LANDCALL *PFN_QlThuaB_AcadToDp)(const char *line);
typedef const char *(LANDCALL *PFN_QlThuaB_DpToAcad)(void);
typedef const char *(LANDCALL *PFN_QlThuaB_LayDlThua)(int unused);
typedef const char *(LANDCALL *PFN_QlThuaB_TimNhan)(int soql);
typedef int (LANDCALL *PFN_QlThuaB_IndexFirst)(const char *indexName, const char *filter);
typedef const char *(LANDCALL *PFN_QlThuaB_HandVaNext)(int mode, int direction);
typedef int (LANDCALL *PFN_QlThuaB_SopcGtTlMax)(const char *lrd);
typedef int (LANDCALL *PFN_QlThuaB_SopcMax)(int soto, const char *px, const char *socu);
typedef const char *(LANDCALL *PFN_QlThuaB_CnSDL)(const char *px, int khu, int soto, const char *socu,
                                                  double dtpl, const char *lrd);
typedef const char *(LANDCALL *PFN_QlThuaB_KtCapnhatThua)(int first, int *count);
typedef void (LANDCALL *PFN_QlThuaB_locdulieutuCAD)(const char *filter);
typedef void (LANDCALL *PFN_QlThuaB_ThaythedltuCAD)(const char *fieldName, const char *value);
typedef int (LANDCALL *PFN_QlThuaB_khubang1)(void);
typedef const char *(LANDCALL *PFN_QlThuaB_BinhsaiDientich)(int khu, double target, double tolerance);
typedef int (LANDCALL *PFN_QlThuaBNho_CreateForm)(void);
typedef int (LANDCALL *PFN_QlThuaBNho_ShowForm)(void);
typedef int (LANDCALL *PFN_QlThuaBNho_AcadToDp)(const char *line);
typedef const char *(LANDCALL *PFN_QlThuaBNho_DpToAcad)(void);
typedef const char *(LANDCALL *PFN_QlThuaBNho_LayDlThua)(int unused);
typedef const char *(LANDCALL *PFN_QlThuaBNho_TimNhan)(int soql);
typedef const char *(LANDCALL *PFN_QlThuaBNho_HandVaNext)(int mode, int direction);
typedef int (LANDCALL *PFN_QlThuaBNho_SopcGtTlMax)(const char *lrd);
typedef int (LANDCALL *PFN_QlThuaBNho_SopcMax)(int soto, const char *px, const char *socu);
typedef const char *(LANDCALL *PFN_QlThuaBNho_CnSDL)(int soto, const char *socu, double dtpl,
                                                     const char *lrd);
typedef const char *(LANDCALL *PFN_QlThuaBNho_KtCapnhatThua)(int first, int *count);
typedef int (LANDCALL *PFN_Qhsdd_CreateForm)(void);
typedef int (LANDCALL *PFN_Qhsdd_AcadToDp)(const char *line);
typedef int (LANDCALL *PFN_Qhsdd_ShowForm)(void);
typedef const char *(LANDCALL *PFN_Qhsdd_DpToAcad)(void);
typedef const char *(LANDCALL *PFN_Qhsdd_TimNhan)(int soql);

LAND_END_DECLS

#endif
