/* landreg exports: survey families. Point store (QlPoint_), line store
   (QlLine_), region sides (Taovung1_) and limit windows (Ftdgh_). Coordinates
   are drawing units; handles are the drawing's entity handles. Output
   pointers may be NULL. */
#ifndef LANDREG_SURVEY_H
#define LANDREG_SURVEY_H

#include "../land_export.h"

LAND_BEGIN_DECLS

/* Point store */
LANDAPI void LANDCALL QlPoint_Khoidong(void);
LANDAPI int LANDCALL QlPoint_AddPoint(const char *number, const char *handle, double x, double y);
LANDAPI void LANDCALL QlPoint_TaoIndex(void);
LANDAPI int LANDCALL QlPoint_KhuPointtrung(void);
LANDAPI int LANDCALL QlPoint_ShowForm(void);
LANDAPI const char *LANDCALL QlPoint_Next(int restart, double *x, double *y);
LANDAPI int LANDCALL QlPoint_ShToTd(const char *number, double *x, double *y);
LANDAPI int LANDCALL QlPoint_TimTd(double x, double y);
LANDAPI int LANDCALL QlPoint_TimSh(const char *number);
LANDAPI const char *LANDCALL QlPoint_SohieuvaHand(int what);
LANDAPI int LANDCALL QlPoint_XoaTheoShVaHand(int what, const char *key);
LANDAPI void LANDCALL QlPoint_XoaDiem(void);
LANDAPI int LANDCALL QlPoint_KiemtraXoa(void);
LANDAPI void LANDCALL QlPoint_XoahetPoint(void);
LANDAPI void LANDCALL QlPoint_Qltdbatky_Khoidong(void);
LANDAPI int LANDCALL QlPoint_Qltdbatky_Tim(int x, int y, int step);
LANDAPI int LANDCALL QlPoint_Qltdbatky_Them(int x, int y, int step);

/* Line store */
LANDAPI void LANDCALL QlLine_Khoidong(void);
LANDAPI void LANDCALL QlLine_Xoahet(void);
LANDAPI int LANDCALL QlLine_ShowForm(void);
LANDAPI void LANDCALL QlLine_AddLine2p(double x1, double y1, double x2, double y2, const char *handle);
LANDAPI int LANDCALL QlLine_KtCnLine(double x1, double y1, double x2, double y2, const char *handle);
LANDAPI int LANDCALL QlLine_Xoa1Line(const char *handle);
LANDAPI int LANDCALL QlLine_GetSize(void);
LANDAPI int LANDCALL QlLine_TdToVitri(double x, double y);
LANDAPI const char *LANDCALL QlLine_VitriToNHand(int vertex);
LANDAPI const char *LANDCALL QlLine_TdToNHand(double x, double y);
LANDAPI const char *LANDCALL QlLine_CodeHandToNHand(const char *handle, int end);
LANDAPI int LANDCALL QlLine_VtCoMayHand(int vertex);
LANDAPI int LANDCALL QlLine_TdCoMayHand(double x, double y);
LANDAPI const char *LANDCALL QlLine_XYvaHandNext(int next, double *x, double *y);
LANDAPI int LANDCALL QlLine_TimTdCo1Hand(int next, double *x, double *y);
LANDAPI int LANDCALL QlLine_SoTdCo1Hand(void);
LANDAPI const char *LANDCALL QlLine_Khukhoangho(int next, int axis, double tolerance, double *x, double *y);
LANDAPI void LANDCALL QlLine_SaveFile(const char *lineFile, const char *vertexFile);
LANDAPI void LANDCALL QlLine_LoadFile(const char *lineFile, const char *vertexFile);

/* Region sides (on the line store's form) */
LANDAPI void LANDCALL Taovung1_set(void);
LANDAPI void LANDCALL Taovung1_Add(const char *handle, int side);
LANDAPI int LANDCALL Taovung1_HandToDem(const char *handle);
LANDAPI const char *LANDCALL Taovung1_ResultDem0(int *dem);

/* Limit windows */
LANDAPI void LANDCALL Ftdgh_show(int show, const char *file);
LANDAPI void LANDCALL Ftdgh_add(double x1, double y1, double x2, double y2, const char *note);
LANDAPI int LANDCALL Ftdgh_kt(double x, double y);

LAND_END_DECLS

#endif
