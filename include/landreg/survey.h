/* landreg exports: survey families. Point store (QlPoint_), line store
   (QlLine_), region sides (Taovung1_), limit windows (Ftdgh_), point reload
   (QlDiem_), height points (Qlcaodo1_) and survey measurement data
   (Qlsldo_). Coordinates are drawing units; handles are the drawing's entity
   handles. Output pointers may be NULL; an output is written only when the
   export says so below, else left untouched. Every export here that returns
   a string returns landreg's main result string. */
#ifndef LANDREG_SURVEY_H
#define LANDREG_SURVEY_H

#include "../land_export.h"

LAND_BEGIN_DECLS

/* Point store */
LANDAPI void LANDCALL QlPoint_Khoidong(void);
/* Appends a point (no duplicate check). 0. */
LANDAPI int LANDCALL QlPoint_AddPoint(const char *number, const char *handle, double x, double y);
/* Builds the point indexes; the number order stays current. */
LANDAPI void LANDCALL QlPoint_TaoIndex(void);
/* Runs the duplicate scan: 1 when a number or a position repeats, else 0. */
LANDAPI int LANDCALL QlPoint_KhuPointtrung(void);
/* Shows the point dialog: 1 OK, 2 OK with "find the point in the drawing", 0 Cancel. */
LANDAPI int LANDCALL QlPoint_ShowForm(void);
/* Walk of the points (restart 0 from the first): the number of the point
   reached, with *x, *y; "" with the outputs untouched past the end. */
LANDAPI const char *LANDCALL QlPoint_Next(int restart, double *x, double *y);
/* Coordinates of a point by number: 1 and *x, *y; 0 not found, -1 empty
   store (outputs untouched). */
LANDAPI int LANDCALL QlPoint_ShToTd(const char *number, double *x, double *y);
/* 1 when a point has exactly these coordinates (it becomes current), else 0. */
LANDAPI int LANDCALL QlPoint_TimTd(double x, double y);
/* 1 when a point has this number (it becomes current), else 0. */
LANDAPI int LANDCALL QlPoint_TimSh(const char *number);
/* The current point's number (what 1) or handle (what 2); "" otherwise. */
LANDAPI const char *LANDCALL QlPoint_SohieuvaHand(int what);
/* Deletes the first point whose number (what 1) or handle (what 2) is key: 1, or 0
   when none (or for another what). */
LANDAPI int LANDCALL QlPoint_XoaTheoShVaHand(int what, const char *key);
/* Deletes the current point. */
LANDAPI void LANDCALL QlPoint_XoaDiem(void);
/* 1 when a point is marked for deletion (the first such becomes current), else 0. */
LANDAPI int LANDCALL QlPoint_KiemtraXoa(void);
/* Empties the store and drops its indexes. */
LANDAPI void LANDCALL QlPoint_XoahetPoint(void);
/* Empties the table of arbitrary grid positions. */
LANDAPI void LANDCALL QlPoint_Qltdbatky_Khoidong(void);
/* 0 when none of the nine grid positions around (x, y) at step is stored, else
   the first one's number (1 to 9). */
LANDAPI int LANDCALL QlPoint_Qltdbatky_Tim(int x, int y, int step);
/* As QlPoint_Qltdbatky_Tim; when it gives 0, (x, y) is stored. */
LANDAPI int LANDCALL QlPoint_Qltdbatky_Them(int x, int y, int step);

/* Line store */
LANDAPI void LANDCALL QlLine_Khoidong(void);
/* Empties the line and vertex tables. */
LANDAPI void LANDCALL QlLine_Xoahet(void);
/* Shows the line dialog; returns 2 however it is closed. */
LANDAPI int LANDCALL QlLine_ShowForm(void);
/* Adds a line between two points, sharing the vertices it snaps to. */
LANDAPI void LANDCALL QlLine_AddLine2p(double x1, double y1, double x2, double y2, const char *handle);
/* Brings a stored line up to date with new end points; returns 1, 0, 10 or 11
   (0 also when the line's new vertex is refused: the store is unchanged). */
LANDAPI int LANDCALL QlLine_KtCnLine(double x1, double y1, double x2, double y2, const char *handle);
/* Removes a line and the vertices only it used; the result carries no information. */
LANDAPI int LANDCALL QlLine_Xoa1Line(const char *handle);
/* The number of lines. */
LANDAPI int LANDCALL QlLine_GetSize(void);
/* The vertex found by the snap search, or -1. */
LANDAPI int LANDCALL QlLine_TdToVitri(double x, double y);
/* The handles of the lines at a vertex, each followed by ";" ("" when none). */
LANDAPI const char *LANDCALL QlLine_VitriToNHand(int vertex);
/* The handles of the lines at the vertex the snap search finds; "" when none. */
LANDAPI const char *LANDCALL QlLine_TdToNHand(double x, double y);
/* The handles at the line's second (end != 0) or first vertex; "" for an unknown line. */
LANDAPI const char *LANDCALL QlLine_CodeHandToNHand(const char *handle, int end);
/* The number of lines ending at a vertex. */
LANDAPI int LANDCALL QlLine_VtCoMayHand(int vertex);
/* The number of lines at the vertex exactly at (x, y) (no snapping), 0 when none. */
LANDAPI int LANDCALL QlLine_TdCoMayHand(double x, double y);
/* Walk of the vertices (next 0 from the first): the handles of the lines
   at the vertex, with *x, *y; "" with the outputs untouched at the end. */
LANDAPI const char *LANDCALL QlLine_XYvaHandNext(int next, double *x, double *y);
/* Walk of the vertices that end only one line: 1 and *x, *y; 0 (outputs
   untouched) when none is left. */
LANDAPI int LANDCALL QlLine_TimTdCo1Hand(int next, double *x, double *y);
/* The number of vertices that end only one line. */
LANDAPI int LANDCALL QlLine_SoTdCo1Hand(void);
/* Next cluster of vertices closer than tolerance (next 0: from the first,
   along X for axis 1, else Y): their handles, with *x, *y the middle of the
   cluster; "" when none is left, *x, *y then holding the last vertex tried
   (or untouched at the end). */
LANDAPI const char *LANDCALL QlLine_Khukhoangho(int next, int axis, double tolerance, double *x, double *y);
/* Saves the line and vertex tables to the two files: as one pair (both or
   neither) when both tables have records; a table without records leaves its
   file as it was. */
LANDAPI void LANDCALL QlLine_SaveFile(const char *lineFile, const char *vertexFile);
/* Replaces the store by the two files QlLine_SaveFile wrote. Both are read
   whole first: each missing, damaged or foreign file is reported with its
   reason, and the store then stays as it was. */
LANDAPI void LANDCALL QlLine_LoadFile(const char *lineFile, const char *vertexFile);

/* Region sides (on the line store's form) */
LANDAPI void LANDCALL Taovung1_set(void);
/* Records a used side of a line. */
LANDAPI void LANDCALL Taovung1_Add(const char *handle, int side);
/* The side count of a line, or -1 when it is not in the table. */
LANDAPI int LANDCALL Taovung1_HandToDem(const char *handle);
/* The handle of the side with the lowest count, which goes to *dem
   (always written: -1 and "" when there are no sides). */
LANDAPI const char *LANDCALL Taovung1_ResultDem0(int *dem);

/* Limit windows */
LANDAPI void LANDCALL Ftdgh_show(int show, const char *file);
/* Appends a rectangle and saves the whole list to the file of Ftdgh_show. */
LANDAPI void LANDCALL Ftdgh_add(double x1, double y1, double x2, double y2, const char *note);
/* 1 when (x, y) lies in a rectangle of the list (bounds included), else 0. */
LANDAPI int LANDCALL Ftdgh_kt(double x, double y);

/* Point reload */
LANDAPI int LANDCALL QlDiem_CreateForm(int mode);
/* Shows the reload dialog and returns its result; buttons 0 hides both
   command buttons, 1 shows both, 2 only the conversion, others keep them. */
LANDAPI int LANDCALL QlDiem_ShowForm(int buttons);
/* Appends a line to the error list. */
LANDAPI void LANDCALL QlDiem_Baoloi(const char *text);
/* Records one end of a line: the vertex's 1-based position; 0, with a
   message, when a new vertex's number would pass the integer range. */
LANDAPI int LANDCALL QlDiem_Vao1Line(double x, double y, const char *lineHandle);
/* Records an old or new point; always "". */
LANDAPI const char *LANDCALL QlDiem_Vao1Diem(double x, double y, const char *number, const char *pointHandle,
                                             int isNew, int kind);
/* Records a side's old length. */
LANDAPI void LANDCALL QlDiem_VaoCanh1(double oldLength, const char *lineHandle);
/* Records a side's new length and its error; the result carries no information. */
LANDAPI int LANDCALL QlDiem_VaoCanh2(double newLength, const char *lineHandle);
/* Walk of the sides in handle order with their new lengths. */
LANDAPI const char *LANDCALL QlDiem_VaoCanh2new(double newLength, int write, int next);
/* Records a marked point's handle and number. */
LANDAPI void LANDCALL QlDiem_Vaodiemdh(const char *handle, int number);
/* Position of a point by number (isNew: the new coordinates, else the old):
   its record number and *x, *y; -1 with the outputs untouched when the
   point or those coordinates are missing (in mode 0 also added to the
   error list). */
LANDAPI int LANDCALL QlDiem_ShToXY(double *x, double *y, const char *number, int isNew);
/* The handle of the point with this number, "" when none. */
LANDAPI const char *LANDCALL QlDiem_ShToHand(const char *number);
/* The handle of the point whose new (isNew) or old position is exactly (x, y); "". */
LANDAPI const char *LANDCALL QlDiem_ToadoToHand(double x, double y, int isNew);
/* The new coordinates of the old point at (x, y): 1 and *x2, *y2; 0 with
   the outputs untouched. */
LANDAPI int LANDCALL QlDiem_TuX1Y1TimX2Y2(double x, double y, double *x2, double *y2);
/* Walk of the vertices (next 0 from the first): *x, *y written; -1 with
   the outputs untouched at the end. */
LANDAPI int LANDCALL QlDiem_DinhCoDiem(double *x, double *y, int next);
/* The handles of the lines ending exactly at (x, y), each followed by ",". */
LANDAPI const char *LANDCALL QlDiem_TimLineChungDiem(double x, double y);
/* Walk of the points of a kind (next 0 from the first): the point's handle
   with its old (*x1, *y1) and new (*x2, *y2) coordinates; "" with the
   outputs untouched when none is left. */
LANDAPI const char *LANDCALL QlDiem_Lay2Diem(double *x1, double *y1, double *x2, double *y2, int kind, int next);
/* The largest side length error (0 without sides). */
LANDAPI double LANDCALL QlDiem_SaisoCanhMax(void);
/* Duplicate line check: -1, 0 or 1. */
LANDAPI int LANDCALL QlDiem_KTralinetrung(int mode, double x1, double y1, double x2, double y2);
/* The handle recorded for a marked point's number, or "". */
LANDAPI const char *LANDCALL QlDiem_LayHandDiemdh(int number);
/* Walk of the marked points in number order (next 0 from the first): their
   handles, "" at the end. */
LANDAPI const char *LANDCALL QlDiem_HandDiemdhNext(int next);

/* Height points */
LANDAPI void LANDCALL Qlcaodo1_CreateForm(int keep);
/* Appends a height point (first coordinate to y, second to x): its 1-based
   position. */
LANDAPI int LANDCALL Qlcaodo1_Vao1diem(double first, double second, double height, const char *handle);
/* Shows the heights dialog: 1 show the current point in the drawing, 0 closed. */
LANDAPI int LANDCALL Qlcaodo1_ShowForm(void);
/* The handle of the current height point. */
LANDAPI const char *LANDCALL Qlcaodo1_TraveHand(void);

/* Survey measurement data */
LANDAPI int LANDCALL Qlsldo_Showform(int show);
/* Reads one measurement line of a station (kept when it has at least four fields). */
LANDAPI void LANDCALL Qlsldo_Docsldo(const char *handle, const char *line);
/* Stores the computed angle and side of a handle. */
LANDAPI void LANDCALL Qlsldo_Docgoccanhphan(const char *handle, double angle, double side);
/* The handle of the current measurement (n 0 from the first; after reading,
   n >= 0 moves on); "" at the end. */
LANDAPI const char *LANDCALL Qlsldo_travehand(int n);

/* Function-pointer types, PFN_<export>, for a host that finds the exports
   by name (dlsym, GetProcAddress): each carries the calling convention. */
typedef void (LANDCALL *PFN_QlPoint_Khoidong)(void);
typedef int (LANDCALL *PFN_QlPoint_AddPoint)(const char *number, const char *handle, double x, double y);
typedef void (LANDCALL *PFN_QlPoint_TaoIndex)(void);
typedef int (LANDCALL *PFN_QlPoint_KhuPointtrung)(void);
typedef int (LANDCALL *PFN_QlPoint_ShowForm)(void);
typedef const char *(LANDCALL *PFN_QlPoint_Next)(int restart, double *x, double *y);
typedef int (LANDCALL *PFN_QlPoint_ShToTd)(const char *number, double *x, double *y);
typedef int (LANDCALL *PFN_QlPoint_TimTd)(double x, double y);
typedef int (LANDCALL *PFN_QlPoint_TimSh)(const char *number);
typedef const char *(LANDCALL *PFN_QlPoint_SohieuvaHand)(int what);
typedef int (LANDCALL *PFN_QlPoint_XoaTheoShVaHand)(int what, const char *key);
typedef void (LANDCALL *PFN_QlPoint_XoaDiem)(void);
typedef int (LANDCALL *PFN_QlPoint_KiemtraXoa)(void);
typedef void (LANDCALL *PFN_QlPoint_XoahetPoint)(void);
typedef void (LANDCALL *PFN_QlPoint_Qltdbatky_Khoidong)(void);
typedef int (LANDCALL *PFN_QlPoint_Qltdbatky_Tim)(int x, int y, int step);
typedef int (LANDCALL *PFN_QlPoint_Qltdbatky_Them)(int x, int y, int step);
typedef void (LANDCALL *PFN_QlLine_Khoidong)(void);
typedef void (LANDCALL *PFN_QlLine_Xoahet)(void);
typedef int (LANDCALL *PFN_QlLine_ShowForm)(void);
typedef void (LANDCALL *PFN_QlLine_AddLine2p)(double x1, double y1, double x2, double y2, const char *handle);
typedef int (LANDCALL *PFN_QlLine_KtCnLine)(double x1, double y1, double x2, double y2, const char *handle);
typedef int (LANDCALL *PFN_QlLine_Xoa1Line)(const char *handle);
typedef int (LANDCALL *PFN_QlLine_GetSize)(void);
typedef int (LANDCALL *PFN_QlLine_TdToVitri)(double x, double y);
typedef const char *(LANDCALL *PFN_QlLine_VitriToNHand)(int vertex);
typedef const char *(LANDCALL *PFN_QlLine_TdToNHand)(double x, double y);
typedef const char *(LANDCALL *PFN_QlLine_CodeHandToNHand)(const char *handle, int end);
typedef int (LANDCALL *PFN_QlLine_VtCoMayHand)(int vertex);
typedef int (LANDCALL *PFN_QlLine_TdCoMayHand)(double x, double y);
typedef const char *(LANDCALL *PFN_QlLine_XYvaHandNext)(int next, double *x, double *y);
typedef int (LANDCALL *PFN_QlLine_TimTdCo1Hand)(int next, double *x, double *y);
typedef int (LANDCALL *PFN_QlLine_SoTdCo1Hand)(void);
typedef const char *(LANDCALL *PFN_QlLine_Khukhoangho)(int next, int axis, double tolerance, double *x,
                                                       double *y);
typedef void (LANDCALL *PFN_QlLine_SaveFile)(const char *lineFile, const char *vertexFile);
typedef void (LANDCALL *PFN_QlLine_LoadFile)(const char *lineFile, const char *vertexFile);
typedef void (LANDCALL *PFN_Taovung1_set)(void);
typedef void (LANDCALL *PFN_Taovung1_Add)(const char *handle, int side);
typedef int (LANDCALL *PFN_Taovung1_HandToDem)(const char *handle);
typedef const char *(LANDCALL *PFN_Taovung1_ResultDem0)(int *dem);
typedef void (LANDCALL *PFN_Ftdgh_show)(int show, const char *file);
typedef void (LANDCALL *PFN_Ftdgh_add)(double x1, double y1, double x2, double y2, const char *note);
typedef int (LANDCALL *PFN_Ftdgh_kt)(double x, double y);
typedef int (LANDCALL *PFN_QlDiem_CreateForm)(int mode);
typedef int (LANDCALL *PFN_QlDiem_ShowForm)(int buttons);
typedef void (LANDCALL *PFN_QlDiem_Baoloi)(const char *text);
typedef int (LANDCALL *PFN_QlDiem_Vao1Line)(double x, double y, const char *lineHandle);
typedef const char *(LANDCALL *PFN_QlDiem_Vao1Diem)(double x, double y, const char *number,
                                                    const char *pointHandle, int isNew, int kind);
typedef void (LANDCALL *PFN_QlDiem_VaoCanh1)(double oldLength, const char *lineHandle);
typedef int (LANDCALL *PFN_QlDiem_VaoCanh2)(double newLength, const char *lineHandle);
typedef const char *(LANDCALL *PFN_QlDiem_VaoCanh2new)(double newLength, int write, int next);
typedef void (LANDCALL *PFN_QlDiem_Vaodiemdh)(const char *handle, int number);
typedef int (LANDCALL *PFN_QlDiem_ShToXY)(double *x, double *y, const char *number, int isNew);
typedef const char *(LANDCALL *PFN_QlDiem_ShToHand)(const char *number);
typedef const char *(LANDCALL *PFN_QlDiem_ToadoToHand)(double x, double y, int isNew);
typedef int (LANDCALL *PFN_QlDiem_TuX1Y1TimX2Y2)(double x, double y, double *x2, double *y2);
typedef int (LANDCALL *PFN_QlDiem_DinhCoDiem)(double *x, double *y, int next);
typedef const char *(LANDCALL *PFN_QlDiem_TimLineChungDiem)(double x, double y);
typedef const char *(LANDCALL *PFN_QlDiem_Lay2Diem)(double *x1, double *y1, double *x2, double *y2, int kind,
                                                    int next);
typedef double (LANDCALL *PFN_QlDiem_SaisoCanhMax)(void);
typedef int (LANDCALL *PFN_QlDiem_KTralinetrung)(int mode, double x1, double y1, double x2, double y2);
typedef const char *(LANDCALL *PFN_QlDiem_LayHandDiemdh)(int number);
typedef const char *(LANDCALL *PFN_QlDiem_HandDiemdhNext)(int next);
typedef void (LANDCALL *PFN_Qlcaodo1_CreateForm)(int keep);
typedef int (LANDCALL *PFN_Qlcaodo1_Vao1diem)(double first, double second, double height, const char *handle);
typedef int (LANDCALL *PFN_Qlcaodo1_ShowForm)(void);
typedef const char *(LANDCALL *PFN_Qlcaodo1_TraveHand)(void);
typedef int (LANDCALL *PFN_Qlsldo_Showform)(int show);
typedef void (LANDCALL *PFN_Qlsldo_Docsldo)(const char *handle, const char *line);
typedef void (LANDCALL *PFN_Qlsldo_Docgoccanhphan)(const char *handle, double angle, double side);
typedef const char *(LANDCALL *PFN_Qlsldo_travehand)(int n);

LAND_END_DECLS

#endif
