/* landreg exports: drawing catalogs. Land types and text styles, cadastral
   symbols and hatches, map frame templates, record-A frame and certificate
   content, MicroStation conversion tables, drawing notes.
   Output pointers are written by the export; a NULL output pointer is skipped.
   Every export here that returns a string returns landreg's main result
   string: copy one Result... before calling the next. styleOut of
   Khungbd_ShowForm is the host's own buffer. */
#ifndef LANDREG_CATALOGS_H
#define LANDREG_CATALOGS_H

#include "../land_export.h"

LAND_BEGIN_DECLS

/* ---- land types and text styles (dialog "Text", VNI catalog "vietchu.txt") */

/* Shows the dialog. mode: placement mode 0..10 (out); zeroRotation: 1/0 (out);
   height: text height (in and out; an empty or zero height box gives 1.0);
   styles: the drawing's text style names, one a line (CR LF).
   Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL ShowFormLrd(int *mode, int *zeroRotation, double *height, const char *styles);
/* The chosen text: the edit line up to its first CR; for "abbr=wording" the
   abbreviation when "Viet tac" is set, else the wording. */
LANDAPI const char *LANDCALL ResultLrd(void);
/* The chosen text style. */
LANDAPI const char *LANDCALL ResultTstyle(void);

/* ---- cadastral symbols */

/* mode: height scaling mode 0..2 (out); mapScale (in and out, 0 when the box
   holds no integer); heightFactor (out, 0 when the box holds no number).
   Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL ShowFsymbol(int *mode, int *mapScale, double *heightFactor);
/* Block name of the selected symbol; empty when none is selected or its code
   is no longer in the table. */
LANDAPI const char *LANDCALL ResultSymbol(void);

/* ---- hatches by land type */

/* landTypeSource: 0..2 (out); drawingScale (in and out; below 1 shows 500,
   500 when the box holds no integer). Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL ShowFHatch(int *landTypeSource, int *drawingScale);
/* Pattern code for the land type (exact); angle and scale written (0 when
   not above 0) only when found. Empty string when not found. */
LANDAPI const char *LANDCALL ResultHatch(const char *landType, int *angle, int *scale);

/* ---- map frames */

/* Shows the frame dialog and writes every output whatever the result:
   position mode 0..4, delete old data, grid, inner frame, outer frame,
   X below, X above, Y left, Y right, template objects (each 1/0); scale
   denominator, grid spacing, frame width, frame height, inner and outer line
   widths, distance between the frames, grid label height, object scale;
   styleOut: 150 bytes, byte 0 the length (at most 149) of the grid label
   style, its characters after it, no NUL. textStyles and lineTypes: the
   drawing's names, one a line. Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL Khungbd_ShowForm(int *position, int *deleteOld, int *drawGrid, int *innerFrame,
                                      int *outerFrame, int *xBelow, int *xAbove, int *yLeft, int *yRight,
                                      int *templateObjects, double *scale, double *gridSpacing,
                                      double *frameWidth, double *frameHeight, double *innerWidth,
                                      double *outerWidth, double *frameDistance, double *labelHeight,
                                      double *objectScale, unsigned char *styleOut, const char *textStyles,
                                      const char *lineTypes);
/* Walks the objects of the current template in creation order: 0 the first,
   other values the next. One line of 16 TAB-ended fields: tc, kt, Hand, mau,
   loai, s1..s9, Ghichu, In. Empty string past the end or without objects. */
LANDAPI const char *LANDCALL Khungbd_LoaiNext(int first);
/* Adds one template object from a TAB line: mau, Hand, loai, tc, s1..s9,
   Ghichu, kt, In (tc and In true unless exactly "0"). */
LANDAPI void LANDCALL Khungbd_Add(const char *line);

/* ---- record-A frame and QD38 certificate content */

/* Shows the record-A frame dialog. Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL ShowFormKhHSA(void);
/* After OK: scale; sheet; sheets; ward; district; rotation; inner frame size
   (two); coordinate system; zone; department; surveying unit; checking unit,
   joined by ";". Empty after Cancel. */
LANDAPI const char *LANDCALL ResultKhHSA(void);
/* Layer dialog. floorMask (in and out): T1..T9 are bits 0..8, G1..G9 bits
   9..17, 0 for layers above 5; layer 0..15, layerGroup 0..33 and whichOk
   (1 or 2, kept when cancelled) out. Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL ShowFormLtLa38(int *floorMask, int *layer, int *layerGroup, int *whichOk);
/* Certificate content dialog. fields: the 31 content fields (VNI) joined by
   "?" (empty: keep the last certificate); contentFlags (in and out): bits 1,
   2, 4, 8 for the four condition blocks, 16 for the note; district: 2, 7 or
   12 (in and out). Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL ShowFormM38(const char *fields, int *contentFlags, int *district);
/* After OK: the 31 fields joined by "?" (memos end each line with CR LF).
   Empty after Cancel. */
LANDAPI const char *LANDCALL ResultM38(void);

/* ---- MicroStation and Famis conversion tables */

/* Creates the dialog; keep 0 empties the three tables. Call it first. */
LANDAPI void LANDCALL AcadToMF_CreateForm(int keep);
/* A MicroStation font (ignored for number <= 0 or without a name). */
LANDAPI void LANDCALL AcadToMF_DocfontHdh(int number, const char *fontName, const char *fontFile);
/* A text style font; a font file listed among the MicroStation fonts gives its number. */
LANDAPI void LANDCALL AcadToMF_DocfontAcad(int number, const char *styleFont, const char *fontFile);
/* A layer with its MicroStation level and state ("ON", "OFF", "DEL"). */
LANDAPI void LANDCALL AcadToMF_DocLayerAcad(int level, const char *layerName, const char *state);
/* Shows the dialog; writes the three options 1/0. Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL AcadToMF_ShowForm(int *moveToCm, int *redefinePolylines, int *famisStart);
/* Level of a layer (exact name), -1 when not in the table. */
LANDAPI int LANDCALL AcadToMF_LayLayerMF(const char *layerName);
/* State of a layer, empty when not in the table. */
LANDAPI const char *LANDCALL AcadToMF_LaytrangthaiLayer(const char *layerName);
/* Font number of a text style font (exact name), -1 when not in the table. */
LANDAPI int LANDCALL AcadToMF_LayFontMF(const char *styleFont);
/* Walk of the layers by name: 0 the first, other values the next; writes the
   level; empty string (level untouched) past the last. */
LANDAPI const char *LANDCALL AcadToMF_LayerNext(int first, int *level);
/* The same walk over the text style fonts, writing the font number. */
LANDAPI const char *LANDCALL AcadToMF_FontNext(int first, int *number);

/* ---- drawing notes */

/* Empties the note text and its file list. */
LANDAPI void LANDCALL Addfiletext_Xoa(void);
/* Appends one line from the drawing ("[...]" lines name files). */
LANDAPI void LANDCALL Addfiletext_Vao(const char *line);
/* Shows the dialog; returns 1 when the text is to be stored in the drawing. */
LANDAPI int LANDCALL Addfiletext_Xem(void);
/* Line *lineNumber of the note text, then *lineNumber + 1; past the end (or
   negative) an empty string and *lineNumber = -1. */
LANDAPI const char *LANDCALL Addfiletext_Ra(int *lineNumber);
/* Shows the drawing output options dialog. Returns 1 for OK, 2 for Cancel. */
LANDAPI int LANDCALL ShowFfile(void);

/* Function-pointer types, PFN_<export>, for a host that finds the exports
   by name (dlsym, GetProcAddress): each carries the calling convention. */
typedef int (LANDCALL *PFN_ShowFormLrd)(int *mode, int *zeroRotation, double *height, const char *styles);
typedef const char *(LANDCALL *PFN_ResultLrd)(void);
typedef const char *(LANDCALL *PFN_ResultTstyle)(void);
typedef int (LANDCALL *PFN_ShowFsymbol)(int *mode, int *mapScale, double *heightFactor);
typedef const char *(LANDCALL *PFN_ResultSymbol)(void);
typedef int (LANDCALL *PFN_ShowFHatch)(int *landTypeSource, int *drawingScale);
typedef const char *(LANDCALL *PFN_ResultHatch)(const char *landType, int *angle, int *scale);
typedef int (LANDCALL *PFN_Khungbd_ShowForm)(int *position, int *deleteOld, int *drawGrid, int *innerFrame,
                                             int *outerFrame, int *xBelow, int *xAbove, int *yLeft,
                                             int *yRight, int *templateObjects, double *scale,
                                             double *gridSpacing, double *frameWidth, double *frameHeight,
                                             double *innerWidth, double *outerWidth, double *frameDistance,
                                             double *labelHeight, double *objectScale,
                                             unsigned char *styleOut, const char *textStyles,
                                             const char *lineTypes);
typedef const char *(LANDCALL *PFN_Khungbd_LoaiNext)(int first);
typedef void (LANDCALL *PFN_Khungbd_Add)(const char *line);
typedef int (LANDCALL *PFN_ShowFormKhHSA)(void);
typedef const char *(LANDCALL *PFN_ResultKhHSA)(void);
typedef int (LANDCALL *PFN_ShowFormLtLa38)(int *floorMask, int *layer, int *layerGroup, int *whichOk);
typedef int (LANDCALL *PFN_ShowFormM38)(const char *fields, int *contentFlags, int *district);
typedef const char *(LANDCALL *PFN_ResultM38)(void);
typedef void (LANDCALL *PFN_AcadToMF_CreateForm)(int keep);
typedef void (LANDCALL *PFN_AcadToMF_DocfontHdh)(int number, const char *fontName, const char *fontFile);
typedef void (LANDCALL *PFN_AcadToMF_DocfontAcad)(int number, const char *styleFont, const char *fontFile);
typedef void (LANDCALL *PFN_AcadToMF_DocLayerAcad)(int level, const char *layerName, const char *state);
typedef int (LANDCALL *PFN_AcadToMF_ShowForm)(int *moveToCm, int *redefinePolylines, int *famisStart);
typedef int (LANDCALL *PFN_AcadToMF_LayLayerMF)(const char *layerName);
typedef const char *(LANDCALL *PFN_AcadToMF_LaytrangthaiLayer)(const char *layerName);
typedef int (LANDCALL *PFN_AcadToMF_LayFontMF)(const char *styleFont);
typedef const char *(LANDCALL *PFN_AcadToMF_LayerNext)(int first, int *level);
typedef const char *(LANDCALL *PFN_AcadToMF_FontNext)(int first, int *number);
typedef void (LANDCALL *PFN_Addfiletext_Xoa)(void);
typedef void (LANDCALL *PFN_Addfiletext_Vao)(const char *line);
typedef int (LANDCALL *PFN_Addfiletext_Xem)(void);
typedef const char *(LANDCALL *PFN_Addfiletext_Ra)(int *lineNumber);
typedef int (LANDCALL *PFN_ShowFfile)(void);

LAND_END_DECLS

#endif
