/* landreg exports: parcel register families.

   The parcel register holds one record per parcel label of the drawing. Call
   QlThua_CreateForm first (it empties the register); then push each label's
   record line with QlThua_DocDl1Thua, show the editor with QlThua_ShowForm
   and act on the action code it returns.

   Record line: 23 fields, each followed by a TAB:
     Acad soql sotam ts soct dt lrd lkt holot ten sn dg to kp dc gc
     kt hsoct hdt hlrd hsdl dtsd xdtl
   Management number (soql): sheet * 10000 + parcel, negative for auxiliary
   labels; labels without sheet or parcel number get automatic numbers from
   10000002 on.
   Action codes of QlThua_ShowForm: 0 cancel/close, 1 OK, 11 return a
   selection of the table's labels, 12 check label areas, 13 recompute label
   areas, 14 write the changed records into the drawing (walk them with
   QlThua_KtCapnhatThua), 15 write every record, 21 discard the changes since
   the last update, 22 check the links to the SDL groups, 24 the register was
   emptied (unlink the labels), 25 print the technical records, 26 draw the
   table's parcels as closed polylines.

   Every export here that returns a string returns landreg's main result
   string (valid until the next landreg export that returns a string); no
   other export of this header writes it. */
#ifndef LANDREG_PARCEL_REGISTER_H
#define LANDREG_PARCEL_REGISTER_H

#include "../land_export.h"

LAND_BEGIN_DECLS

/* Creates the register (and its companion dialogs) on the first call; every
   call empties both tables and resets the register's state. Commune px,
   district qh, province tt. Returns 0. */
LANDAPI int LANDCALL QlThua_CreateForm(const char *px, const char *qh, const char *tt);
/* Stores one label's record line (update != 0: the record with the same Acad
   is updated if it exists); returns the record's management number, or 0 for
   a blank line (nothing stored). */
LANDAPI int LANDCALL QlThua_DocDl1Thua(int update, const char *line);
/* Links a label text (part 1 parcel number, 2 area, 3 land type, 4 SDL group)
   to the record with that management number, storing its handle, and
   compares its value: 0 same, -1/-2/-3 parcel number/area (more than 0.01
   apart)/land type differ, -5 no such record. Part 4 only stores the
   handle (value is not read; 0). Marks the record changed. */
LANDAPI int LANDCALL QlThua_CapnhatSDL(int soql, int part, const char *handle, const char *value);
/* Deletes the record of a label; returns "Acad;hsoct;hdt;hlrd;hsdl" or "". */
LANDAPI const char *LANDCALL QlThua_XoaNhan(const char *handle);
/* The record line of a management number (kt as "1"/"0"), or "". */
LANDAPI const char *LANDCALL QlThua_LayDATA(int soql);
/* which = 1 (or table mode): the current record's line (kt as "0"/empty);
   otherwise the line the editor's OK built for the single label, or "". */
LANDAPI const char *LANDCALL QlThua_LayDlThua(int which);
/* The value of one field (by name) of the record of a management number. */
LANDAPI const char *LANDCALL Qlthua_MaqlSoqlRaNoidung(int soql, const char *field);
/* The Acad of a management number (soql > 0), else of sheet ts, parcel soct. */
LANDAPI const char *LANDCALL QlThua_TimNhanthua(int soql, int soct, int ts);
/* Walk of the current view: flag 0 the current record, else step 0 first,
   < 0 previous, > 0 next; returns its Acad, "" past either end. */
LANDAPI const char *LANDCALL QlThua_HandVaNext(int flag, int step);
/* flag 0: order by sheet and parcel (filtered to sheet ts when ts > 0) and
   return the first Acad; else the next one; "" past the end. */
LANDAPI const char *LANDCALL QlThua_Next(int flag, int ts);
/* Walk by sheet and parcel (flag 0 first, else next): writes *ts and *soct
   of the record reached and returns 1; 0 with both outputs untouched on an
   empty table or past the end. */
LANDAPI int LANDCALL QlThua_ToThuaNext(int flag, int *ts, int *soct);
/* Walk of the records of sheet ts (flag 0 first, else next): writes *soct
   and returns the Acad; "" with *soct untouched when no record of sheet ts
   is left. */
LANDAPI const char *LANDCALL QlThua_ThuaThuocToNext(int flag, int ts, int *soct);
/* which 0: every record; > 0 parcels (soct > 0); < 0 auxiliary labels
   (soct < 0). Filters the table accordingly and returns the count. */
LANDAPI int LANDCALL QlThua_length(int which);
/* Sheet boundary area of sheet toso at scale 1:tyle (append 0 empties the
   sheet table first). */
LANDAPI void LANDCALL QlThua_AddDtTo(int append, int toso, int tyle, double dtbao);
/* Adds delta to the official number of parcel soct of sheet ts (sheet > 0)
   and of every later parcel of that sheet; their management numbers follow
   and they are marked changed. 1 when done; 0 when the table is empty, delta
   is 0 or there is no such parcel. */
LANDAPI int LANDCALL QlThua_tanggiamthua(int ts, int soct, int delta);
/* Shows the parcel editor (single != 0: for the one label of line) and
   returns its action code; when it closes, *count receives the number of
   records in view (always written). */
LANDAPI int LANDCALL QlThua_ShowForm(const char *line, int single, int *count);
/* Walk over the changed records (flag 0 first, then 1 until ""): returns
   each record's line and clears its change marker. The walk finds every
   changed record whatever view the earlier calls left. Every call writes
   *count: the number of changed records on a call with flag 0, 0 on every
   other call. The call that finds none left removes the filter and clears
   the changes-pending flag; with that flag off it returns "" at once. */
LANDAPI const char *LANDCALL QlThua_KtCapnhatThua(int flag, int *count);
/* Texts of the current record: location, owner's address, owner's name. */
LANDAPI const char *LANDCALL QlThua_Layvitridat(void);
/* The owner's address: dc, or for "nt" the composed location; "" without an owner. */
LANDAPI const char *LANDCALL QlThua_Laydiachi(void);
/* The owner's full name: holot and ten joined by a blank, or the one that is
   not empty. */
LANDAPI const char *LANDCALL QlThua_Layhoten(void);

/* Function-pointer types, PFN_<export>, for a host that finds the exports
   by name (dlsym, GetProcAddress): each carries the calling convention. */
typedef int (LANDCALL *PFN_QlThua_CreateForm)(const char *px, const char *qh, const char *tt);
typedef int (LANDCALL *PFN_QlThua_DocDl1Thua)(int update, const char *line);
typedef int (LANDCALL *PFN_QlThua_CapnhatSDL)(int soql, int part, const char *handle, const char *value);
typedef const char *(LANDCALL *PFN_QlThua_XoaNhan)(const char *handle);
typedef const char *(LANDCALL *PFN_QlThua_LayDATA)(int soql);
typedef const char *(LANDCALL *PFN_QlThua_LayDlThua)(int which);
typedef const char *(LANDCALL *PFN_Qlthua_MaqlSoqlRaNoidung)(int soql, const char *field);
typedef const char *(LANDCALL *PFN_QlThua_TimNhanthua)(int soql, int soct, int ts);
typedef const char *(LANDCALL *PFN_QlThua_HandVaNext)(int flag, int step);
typedef const char *(LANDCALL *PFN_QlThua_Next)(int flag, int ts);
typedef int (LANDCALL *PFN_QlThua_ToThuaNext)(int flag, int *ts, int *soct);
typedef const char *(LANDCALL *PFN_QlThua_ThuaThuocToNext)(int flag, int ts, int *soct);
typedef int (LANDCALL *PFN_QlThua_length)(int which);
typedef void (LANDCALL *PFN_QlThua_AddDtTo)(int append, int toso, int tyle, double dtbao);
typedef int (LANDCALL *PFN_QlThua_tanggiamthua)(int ts, int soct, int delta);
typedef int (LANDCALL *PFN_QlThua_ShowForm)(const char *line, int single, int *count);
typedef const char *(LANDCALL *PFN_QlThua_KtCapnhatThua)(int flag, int *count);
typedef const char *(LANDCALL *PFN_QlThua_Layvitridat)(void);
typedef const char *(LANDCALL *PFN_QlThua_Laydiachi)(void);
typedef const char *(LANDCALL *PFN_QlThua_Layhoten)(void);

LAND_END_DECLS

#endif
