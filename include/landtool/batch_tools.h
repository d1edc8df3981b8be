/* landtool exports: segment coordinate index (Qltoado2_, QlToado2_,
   Qltoado_add), file list and batch dialog, point loading dialog, command
   list, new-map parcel table (QlBMoi_).

   Segment index: coordinates are integers in the host's own units. A
   radius is in hundreds of those units: a search with radius r looks at a
   square window of half-width r * 100 around the point, and at the
   segments' ends only, never at the points between them. A search empties the handle result list and fills it again
   with each handle once (read it with QlToado2_TraveHand for i = 0 up to
   the returned high index), in the order it walks the index of the ends,
   not by distance: to have the one nearest segment, measure each handle's
   segment (Qltoado2_Travedoanthang) and keep the nearest (docs/host.md,
   examples/host/host.c). The point result list is filled only by
   Qltoado2_timdtgannhat's exact ends and accumulates over searches until
   the next Qltoado2_CreateForm (read it with QlToado2_TravePoint from i = 0
   while the result is not -1). Output pointers may be NULL; an output is
   written only as the export says below, else left untouched.

   Result strings: every export here that returns a string returns
   landtool's main result string, except ResultListfile and Travetentungfile,
   which return the file-list result string; Qltoado2_timdtgannhat and
   Qltoado2_timDTtrungdiem empty the main one. */
#ifndef LANDTOOL_BATCH_TOOLS_H
#define LANDTOOL_BATCH_TOOLS_H

#include "../land_export.h"

LAND_BEGIN_DECLS

/* Segment coordinate index */
/* Empties the index, both result lists (the handle list is left with one
   empty entry: high index 0) and the layer filter. growth is the step, in
   hundreds of units, by which Qltoado2_timdtgannhat widens its window in its
   second pass. */
LANDAPI void LANDCALL Qltoado2_CreateForm(int growth);
/* Appends a segment (auxiliary 1: an auxiliary segment). */
LANDAPI void LANDCALL Qltoado2_add(const char *handle, int x1, int y1, int x2, int y2, int layer, int auxiliary);
/* Appends a point to the point table. */
LANDAPI void LANDCALL Qltoado_add(const char *handle, int x, int y, int k);
/* Defines the search indexes (all 1: also the one over both ends). */
LANDAPI void LANDCALL Qltoado2_AddIndex(int all);
/* on 1: the layer filter on, with layer added to its set; else off and
   emptied. The filter applies to the window searches, not to exact ends. */
LANDAPI void LANDCALL Qltoado2_LocLayer(int layer, int on);
/* Candidate segments near (x, y), r = *radius (NULL: 0):
   1. every segment with an end exactly at (x, y), whatever its layer; the
      other end of each is appended to the point result list;
   2. when there is none and r is not 0: every segment of the layer filter
      with an end in the window |X - x| <= r * 100, |Y - y| <= r * 100;
      when that finds any, a second pass adds those with an end within
      (r + growth) * 100, and *radius becomes r + 2 * growth (left as it was
      otherwise).
   Returns the high index of the handle list (-1: none, no form, or an empty
   index, which leaves the list as it was). So a search near (980, 500) with
   radius 10 also returns a segment ending at (0, 0): the candidates are not
   ordered by distance. */
LANDAPI int LANDCALL Qltoado2_timdtgannhat(int x, int y, int *radius);
/* Segments of the layer filter with an end in the window of half-width
   2000 units around (x, y) (|X - x| <= 2000, |Y - y| <= 2000): when some
   segment's first end lies exactly at (x, y), those whose first end is in
   the window; likewise for second ends; when no end lies exactly there,
   those with either end in the window. The high index of the handle list
   (-1: none, no form, or an empty index). The point list is left as it is. */
LANDAPI int LANDCALL Qltoado2_timDTtrungdiem(int x, int y);
/* Entry i (from 0) of the handle list; "" out of range. */
LANDAPI const char *LANDCALL QlToado2_TraveHand(int i);
/* Point i of the point result list: *x, *y and the list's high index; -1
   with the outputs untouched past the end. */
LANDAPI int LANDCALL QlToado2_TravePoint(int i, int *x, int *y);
/* The handle of a segment with exactly these ends (either way round), or "". */
LANDAPI const char *LANDCALL Qltoado2_kiemtradoanthang(int x1, int y1, int x2, int y2);
/* The other end of the segment handle from (x, y): 1 and *ox, *oy; 0 or -1
   (no such segment, or an empty index) with the outputs untouched. */
LANDAPI int LANDCALL Qltoado2_Timdiemconlai(const char *handle, int x, int y, int *ox, int *oy);
/* The ends of the segment handle: 1 and the four outputs; 0 or -1 with
   them untouched. */
LANDAPI int LANDCALL Qltoado2_Travedoanthang(const char *handle, int *x1, int *y1, int *x2, int *y2);
/* Walk of the segments in order (next 0 from the first): the handle and
   the four outputs; "" with them untouched at the end. */
LANDAPI const char *LANDCALL Qltoado2_TraveHandvaTDtheothutu(int next, int *x1, int *y1, int *x2, int *y2);
/* Deletes every segment with this handle; the result carries no information. */
LANDAPI int LANDCALL Qltoado2_Xoa1Line(const char *handle);
/* Shows the segment dialog; returns its modal result. */
LANDAPI int LANDCALL Qltoado2_ShowForm(void);

/* New-map parcel table. A record line is Acad, Soql, Khu, Soto, Socu, Sopc,
   Soct, Dtpl, Dtmoi, Loaidt, Lrd, Mahoten, Madvhc, Kt, each followed by a TAB. */
LANDAPI int LANDCALL QlBMoi_CreateForm(void);
/* Stores one label (found by handle, else added; Soql 0 gets the next number). 0. */
LANDAPI int LANDCALL QlBMoi_AcadToDp(const char *line);
/* The current record's line (main result string); "" on an empty table. */
LANDAPI const char *LANDCALL QlBMoi_DpToAcad(void);
/* Shows the table. 0. */
LANDAPI int LANDCALL QlBMoi_ShowForm(void);

/* File list and batch dialog. ResultListfile and Travetentungfile share the
   file-list result string, apart from the main one; output pointers may be
   NULL.
   ShowFormListfile shows the dialog over the folder path and, whatever the
   result, writes flags (the update flags), copies, kind, printMode and
   saveMode (item indexes); the outputs are not read. Returns 1 for OK, 0
   for Cancel, 2 for a double click in the file list; closed by its frame,
   the last of these (0 the first time). */
LANDAPI int LANDCALL ShowFormListfile(int *flags, int *copies, int *kind, int *printMode, int *saveMode,
                                      const char *path);
/* The same dialog for the batch jobs: the five outputs of ShowFormListfile,
   then job (item index), printScale, and allowParcel, allowLine,
   allowCoordinate (1/0), all written whatever the result. */
LANDAPI int LANDCALL ShowFormXulynhieufile1(int *flags, int *copies, int *kind, int *printMode, int *saveMode,
                                            int *job, int *printScale, int *allowParcel, int *allowLine,
                                            int *allowCoordinate, const char *path);
/* The selected files' names, each followed by LF (file-list result string). */
LANDAPI const char *LANDCALL ResultListfile(void);
/* Walk of the selected files' full paths (next 0 from the first), "" at the end
   (file-list result string). */
LANDAPI const char *LANDCALL Travetentungfile(int next);
/* Line i (from 0) of the command text, "" out of range (main result string). */
LANDAPI const char *LANDCALL xlNfile_tenhamkhac(int i);

/* Point loading dialog: 1 OK, 2 Cancel; the three choices are written
   whatever the result. */
LANDAPI int LANDCALL ShowFormTaidiem(int *scope, int *detail, int *constructed, const char *path);

/* Command list: the file of the first call is the catalogue until unload. A
   file that cannot be read is reported and leaves an empty catalogue; the
   dialog's save replaces such a file only when the user agrees. */
LANDAPI int LANDCALL DslenhShowform(const char *file);
/* The current command of the list (main result string), "" when empty. */
LANDAPI const char *LANDCALL DslenhTenlenh(void);

/* Function-pointer types, PFN_<export>, for a host that finds the exports
   by name (dlsym, GetProcAddress): each carries the calling convention. */
typedef void (LANDCALL *PFN_Qltoado2_CreateForm)(int growth);
typedef void (LANDCALL *PFN_Qltoado2_add)(const char *handle, int x1, int y1, int x2, int y2, int layer,
                                          int auxiliary);
typedef void (LANDCALL *PFN_Qltoado_add)(const char *handle, int x, int y, int k);
typedef void (LANDCALL *PFN_Qltoado2_AddIndex)(int all);
typedef void (LANDCALL *PFN_Qltoado2_LocLayer)(int layer, int on);
typedef int (LANDCALL *PFN_Qltoado2_timdtgannhat)(int x, int y, int *radius);
typedef int (LANDCALL *PFN_Qltoado2_timDTtrungdiem)(int x, int y);
typedef const char *(LANDCALL *PFN_QlToado2_TraveHand)(int i);
typedef int (LANDCALL *PFN_QlToado2_TravePoint)(int i, int *x, int *y);
typedef const char *(LANDCALL *PFN_Qltoado2_kiemtradoanthang)(int x1, int y1, int x2, int y2);
typedef int (LANDCALL *PFN_Qltoado2_Timdiemconlai)(const char *handle, int x, int y, int *ox, int *oy);
typedef int (LANDCALL *PFN_Qltoado2_Travedoanthang)(const char *handle, int *x1, int *y1, int *x2, int *y2);
typedef const char *(LANDCALL *PFN_Qltoado2_TraveHandvaTDtheothutu)(int next, int *x1, int *y1, int *x2,
                                                                    int *y2);
typedef int (LANDCALL *PFN_Qltoado2_Xoa1Line)(const char *handle);
typedef int (LANDCALL *PFN_Qltoado2_ShowForm)(void);
typedef int (LANDCALL *PFN_QlBMoi_CreateForm)(void);
typedef int (LANDCALL *PFN_QlBMoi_AcadToDp)(const char *line);
typedef const char *(LANDCALL *PFN_QlBMoi_DpToAcad)(void);
typedef int (LANDCALL *PFN_QlBMoi_ShowForm)(void);
typedef int (LANDCALL *PFN_ShowFormListfile)(int *flags, int *copies, int *kind, int *printMode,
                                             int *saveMode, const char *path);
typedef int (LANDCALL *PFN_ShowFormXulynhieufile1)(int *flags, int *copies, int *kind, int *printMode,
                                                   int *saveMode, int *job, int *printScale, int *allowParcel,
                                                   int *allowLine, int *allowCoordinate, const char *path);
typedef const char *(LANDCALL *PFN_ResultListfile)(void);
typedef const char *(LANDCALL *PFN_Travetentungfile)(int next);
typedef const char *(LANDCALL *PFN_xlNfile_tenhamkhac)(int i);
typedef int (LANDCALL *PFN_ShowFormTaidiem)(int *scope, int *detail, int *constructed, const char *path);
typedef int (LANDCALL *PFN_DslenhShowform)(const char *file);
typedef const char *(LANDCALL *PFN_DslenhTenlenh)(void);

LAND_END_DECLS

#endif
