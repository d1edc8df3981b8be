/* Automation interface, exported by both libraries. Whoever acts as the user
   (a test, landhost, a front end) answers the libraries' dialogs through it.
   docs/automation.md lists every path, property and action. */
#ifndef LANDUI_H
#define LANDUI_H

#include "land_export.h"

LAND_BEGIN_DECLS

/* kind: what the library needs from the user.
   LANDUI_FORM    a form is shown modally; subject is its class name.
   LANDUI_MESSAGE a message box; subject caption, text message, buttons the
                  Windows code (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No,
                  plus 0x100 or 0x200 when the second or third button is the
                  default). Return 1 OK, 2 Cancel, 6 Yes, 7 No; anything else
                  counts as the default button.
   LANDUI_INPUT   an input box; subject title, text prompt. Answer with
                  LandUi_Set("InputBox.Text", ...), return 1 (OK) or 2 (Cancel).
   LANDUI_OPEN, LANDUI_SAVE  a file dialog; subject title, text filter. Answer
                  with LandUi_Set("FileDialog.FileName", ...), return 1 or 2.
   The handler has the exports' calling convention (LANDCALL: stdcall on
   32-bit Windows, as Windows' own callbacks). */
typedef int (LANDCALL *LandUi_Handler)(void *user, int kind, const char *subject, const char *text, int buttons);
enum { LANDUI_FORM = 1, LANDUI_MESSAGE = 2, LANDUI_INPUT = 3, LANDUI_OPEN = 4, LANDUI_SAVE = 5 };

/* Installs the handler (NULL: the defaults); user is passed back to it. */
LANDAPI void LANDCALL LandUi_SetHandler(LandUi_Handler handler, void *user);
/* The text at path, in the library's automation string (valid until its next
   LandUi_Get); NULL when the path names nothing. */
LANDAPI const char *LANDCALL LandUi_Get(const char *path);
/* Sets path as the user would: 1 done, 0 refused. */
LANDAPI int LANDCALL LandUi_Set(const char *path, const char *value);
/* Does action on path as the user would: 1 done, 0 refused. */
LANDAPI int LANDCALL LandUi_Do(const char *path, const char *action);

/* Function-pointer types, PFN_<export>, for a host that finds the exports
   by name (dlsym, GetProcAddress): each carries the calling convention. */
typedef void (LANDCALL *PFN_LandUi_SetHandler)(LandUi_Handler handler, void *user);
typedef const char *(LANDCALL *PFN_LandUi_Get)(const char *path);
typedef int (LANDCALL *PFN_LandUi_Set)(const char *path, const char *value);
typedef int (LANDCALL *PFN_LandUi_Do)(const char *path, const char *action);

LAND_END_DECLS

#endif
