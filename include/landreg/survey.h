/* landreg exports: survey families. Point store (QlPoint_), line store
   (QlLine_), region sides (Taovung1_), limit windows (Ftdgh_), point reload
   (QlDiem_), height points (Qlcaodo1_) and survey measurement data
   (Qlsldo_). Coordinates are drawing units; handles are the drawing's entity
   handles. Output pointers may be NULL. */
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
/* Replaces the store by the two files QlLine_SaveFile wrote. Both are read
   whole first: each missing, damaged or foreign file is reported with its
   reason, and the store then stays as it was. */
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

/* Point reload */
LANDAPI int LANDCALL QlDiem_CreateForm(int mode);
LANDAPI int LANDCALL QlDiem_ShowForm(int buttons);
LANDAPI void LANDCALL QlDiem_Baoloi(const char *text);
LANDAPI int LANDCALL QlDiem_Vao1Line(double x, double y, const char *lineHandle);
LANDAPI const char *LANDCALL QlDiem_Vao1Diem(double x, double y, const char *number, const char *pointHandle,
                                             int isNew, int kind);
LANDAPI void LANDCALL QlDiem_VaoCanh1(double oldLength, const char *lineHandle);
LANDAPI int LANDCALL QlDiem_VaoCanh2(double newLength, const char *lineHandle);
LANDAPI const char *LANDCALL QlDiem_VaoCanh2new(double newLength, int write, int next);
LANDAPI void LANDCALL QlDiem_Vaodiemdh(const char *handle, int number);
LANDAPI int LANDCALL QlDiem_ShToXY(double *x, double *y, const char *number, int isNew);
LANDAPI const char *LANDCALL QlDiem_ShToHand(const char *number);
LANDAPI const char *LANDCALL QlDiem_ToadoToHand(double x, double y, int isNew);
LANDAPI int LANDCALL QlDiem_TuX1Y1TimX2Y2(double x, double y, double *x2, double *y2);
LANDAPI int LANDCALL QlDiem_DinhCoDiem(double *x, double *y, int next);
LANDAPI const char *LANDCALL QlDiem_TimLineChungDiem(double x, double y);
LANDAPI const char *LANDCALL QlDiem_Lay2Diem(double *x1, double *y1, double *x2, double *y2, int kind, int next);
LANDAPI double LANDCALL QlDiem_SaisoCanhMax(void);
LANDAPI int LANDCALL QlDiem_KTralinetrung(int mode, double x1, double y1, double x2, double y2);
LANDAPI const char *LANDCALL QlDiem_LayHandDiemdh(int number);
LANDAPI const char *LANDCALL QlDiem_HandDiemdhNext(int next);

/* Height points */
LANDAPI void LANDCALL Qlcaodo1_CreateForm(int keep);
LANDAPI int LANDCALL Qlcaodo1_Vao1diem(double first, double second, double height, const char *handle);
LANDAPI int LANDCALL Qlcaodo1_ShowForm(void);
LANDAPI const char *LANDCALL Qlcaodo1_TraveHand(void);

/* Survey measurement data */
LANDAPI int LANDCALL Qlsldo_Showform(int show);
LANDAPI void LANDCALL Qlsldo_Docsldo(const char *handle, const char *line);
LANDAPI void LANDCALL Qlsldo_Docgoccanhphan(const char *handle, double angle, double side);
LANDAPI const char *LANDCALL Qlsldo_travehand(int n);

LAND_END_DECLS

#endif
