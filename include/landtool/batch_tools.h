/* landtool exports: segment coordinate index (Qltoado2_, QlToado2_,
   Qltoado_add), file list and batch dialog, point loading dialog, command
   list, new-map parcel table (QlBMoi_).

   Segment index: coordinates are integers in the host's own units; a search
   empties the handle result list and fills it again (read it with
   QlToado2_TraveHand for i = 0 up to the returned high index); the nearest
   segment search also appends to the point result list, which only
   Qltoado2_CreateForm empties (read it with QlToado2_TravePoint from i = 0
   while the result is not -1). Output pointers may be NULL. */
#ifndef LANDTOOL_BATCH_TOOLS_H
#define LANDTOOL_BATCH_TOOLS_H

#include "../land_export.h"

LAND_BEGIN_DECLS

/* Segment coordinate index */
LANDAPI void LANDCALL Qltoado2_CreateForm(int growth);
LANDAPI void LANDCALL Qltoado2_add(const char *handle, int x1, int y1, int x2, int y2, int layer, int auxiliary);
LANDAPI void LANDCALL Qltoado_add(const char *handle, int x, int y, int k);
LANDAPI void LANDCALL Qltoado2_AddIndex(int all);
LANDAPI void LANDCALL Qltoado2_LocLayer(int layer, int on);
LANDAPI int LANDCALL Qltoado2_timdtgannhat(int x, int y, int *radius);
LANDAPI int LANDCALL Qltoado2_timDTtrungdiem(int x, int y);
LANDAPI const char *LANDCALL QlToado2_TraveHand(int i);
LANDAPI int LANDCALL QlToado2_TravePoint(int i, int *x, int *y);
LANDAPI const char *LANDCALL Qltoado2_kiemtradoanthang(int x1, int y1, int x2, int y2);
LANDAPI int LANDCALL Qltoado2_Timdiemconlai(const char *handle, int x, int y, int *ox, int *oy);
LANDAPI int LANDCALL Qltoado2_Travedoanthang(const char *handle, int *x1, int *y1, int *x2, int *y2);
LANDAPI const char *LANDCALL Qltoado2_TraveHandvaTDtheothutu(int next, int *x1, int *y1, int *x2, int *y2);
LANDAPI int LANDCALL Qltoado2_Xoa1Line(const char *handle);
LANDAPI int LANDCALL Qltoado2_ShowForm(void);

/* New-map parcel table. A record line is Acad, Soql, Khu, Soto, Socu, Sopc,
   Soct, Dtpl, Dtmoi, Loaidt, Lrd, Mahoten, Madvhc, Kt, each followed by a TAB. */
LANDAPI int LANDCALL QlBMoi_CreateForm(void);
LANDAPI int LANDCALL QlBMoi_AcadToDp(const char *line);
LANDAPI const char *LANDCALL QlBMoi_DpToAcad(void);
LANDAPI int LANDCALL QlBMoi_ShowForm(void);

/* File list and batch dialog. ResultListfile and Travetentungfile share the
   file-list result string, apart from the main one; output pointers may be
   NULL. */
LANDAPI int LANDCALL ShowFormListfile(int *flags, int *copies, int *kind, int *printMode, int *saveMode,
                                      const char *path);
LANDAPI int LANDCALL ShowFormXulynhieufile1(int *flags, int *copies, int *kind, int *printMode, int *saveMode,
                                            int *job, int *printScale, int *allowParcel, int *allowLine,
                                            int *allowCoordinate, const char *path);
LANDAPI const char *LANDCALL ResultListfile(void);
LANDAPI const char *LANDCALL Travetentungfile(int next);
LANDAPI const char *LANDCALL xlNfile_tenhamkhac(int i);

/* Point loading dialog: 1 OK, 2 Cancel; the three choices are written
   whatever the result. */
LANDAPI int LANDCALL ShowFormTaidiem(int *scope, int *detail, int *constructed, const char *path);

/* Command list: the file of the first call is the catalogue until unload. A
   file that cannot be read is reported and leaves an empty catalogue; the
   dialog's save replaces such a file only when the user agrees. */
LANDAPI int LANDCALL DslenhShowform(const char *file);
LANDAPI const char *LANDCALL DslenhTenlenh(void);

LAND_END_DECLS

#endif
