/* A host that loads the libraries at run time, as the drawing host does
   (dlopen or LoadLibrary), and finds each export by name through its PFN_
   type, calling convention included.

     loader <landreg library> <landtool library>

   Each library has its own automation interface: landtool's dialogs are
   answered through the LandUi_ exports found in landtool, landreg's through
   landreg's. Prints each check and "N passed, M failed". */
#include <stdio.h>
#include <string.h>

#include "landreg.h"
#include "landtool.h"

#ifdef _WIN32
#include <windows.h>
typedef HMODULE Library;
static Library openLibrary(const char *path) { return LoadLibraryA(path); }
static void *symbol(Library lib, const char *name) { return (void *)GetProcAddress(lib, name); }
static void closeLibrary(Library lib) { FreeLibrary(lib); }
#else
#include <dlfcn.h>
typedef void *Library;
static Library openLibrary(const char *path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void *symbol(Library lib, const char *name) { return dlsym(lib, name); }
static void closeLibrary(Library lib) { dlclose(lib); }
#endif

/* FIND(lib, Name) is the export Name of lib as a PFN_Name, or NULL. (A data
   pointer turned into a function pointer: what dlsym hands out.) */
#define FIND(lib, name) ((PFN_##name)symbol(lib, #name))

static int passed, failed;
static void check(int ok, const char *what) {
  printf("  %s %s\n", ok ? "ok  " : "FAIL", what);
  if (ok) ++passed;
  else ++failed;
}

struct Answers {
  PFN_LandUi_Set set; /* the automation interface of the library that asks */
  PFN_LandUi_Do act;
  int forms;
};

/* landtool's point loading dialog: the second scope, then OK. */
static int LANDCALL onTool(void *user, int kind, const char *subject, const char *text, int buttons) {
  struct Answers *a = (struct Answers *)user;
  (void)text;
  (void)buttons;
  if (kind == LANDUI_FORM && strcmp(subject, "TFTaidiem") == 0) {
    ++a->forms;
    a->set("TFTaidiem.RgQm.ItemIndex", "1");
    a->act("TFTaidiem.btOk", "click");
  }
  return 0;
}

int main(int argc, char **argv) {
  Library reg, tool;
  struct Answers answers = {NULL, NULL, 0};
  char line[256];
  int scope = -1, detail = -1, built = -1, soql, code;

  if (argc != 3) {
    fprintf(stderr, "usage: loader <landreg library> <landtool library>\n");
    return 2;
  }
  reg = openLibrary(argv[1]);
  tool = openLibrary(argv[2]);
  if (!reg || !tool) {
    fprintf(stderr, "loader: cannot load %s or %s\n", argv[1], argv[2]);
    return 2;
  }

  printf("landreg through dlsym\n");
  {
    PFN_KtDecimalSeparator decimalSeparator = FIND(reg, KtDecimalSeparator);
    PFN_QlThua_CreateForm createForm = FIND(reg, QlThua_CreateForm);
    PFN_QlThua_DocDl1Thua push = FIND(reg, QlThua_DocDl1Thua);
    PFN_QlThua_LayDATA lineOf = FIND(reg, QlThua_LayDATA);
    PFN_FreeFormBd1 release = FIND(reg, FreeFormBd1);
    check(decimalSeparator && createForm && push && lineOf && release, "the exports are found");
    if (failed) return 1;
    check(decimalSeparator() == 1, "KtDecimalSeparator");
    createForm("P1", "Q1", "T1");
    soql = push(1, "A1\t0\t\t5\t12\t250.5\tT\t");
    check(soql == 50012, "QlThua_DocDl1Thua: management number 50012 (sheet 5, parcel 12)");
    strncpy(line, lineOf(soql), sizeof line - 1); /* the main result string: copied at once */
    line[sizeof line - 1] = '\0';
    check(strncmp(line, "A1\t50012\t0\t5\t12\t250.5\tT\t", 24) == 0, "QlThua_LayDATA gives the record line back");
    release();
  }

  printf("landtool through dlsym, its dialog answered through its own automation interface\n");
  {
    PFN_LandUi_SetHandler setHandler = FIND(tool, LandUi_SetHandler);
    PFN_ShowFormTaidiem loadPoints = FIND(tool, ShowFormTaidiem);
    answers.set = FIND(tool, LandUi_Set);
    answers.act = FIND(tool, LandUi_Do);
    check(setHandler && loadPoints && answers.set && answers.act, "the exports are found");
    if (failed) return 1;
    setHandler(onTool, &answers);
    code = loadPoints(&scope, &detail, &built, "");
    setHandler(NULL, NULL);
    check(answers.forms == 1 && code == 1, "ShowFormTaidiem: shown once, OK");
    check(scope == 1, "*scope: the second scope");
  }

  closeLibrary(tool);
  closeLibrary(reg);
  printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
