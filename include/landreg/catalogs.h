/* landreg exports: drawing catalogs. Land types and text styles, cadastral
   symbols and hatches, map frame templates.
   Output pointers are written by the export; a NULL output pointer is skipped. */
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

LAND_END_DECLS

#endif
