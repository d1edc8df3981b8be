/* A host in C that links the release's import libraries (.lib, as Visual C++
   would) and calls a few exports of each DLL: the stdcall names of the
   32-bit build resolve through the import library to the DLL's undecorated
   exports. */
#include <stdio.h>
#include "landreg.h"
#include "landtool.h"
int main(void) {
  int dec = KtDecimalSeparator();
  AddTbloi(0, "line");
  int c = QlThua_CreateForm("xa", "huyen", "tinh");
  Qltoado2_CreateForm(100);
  FreeFormBd1();
  printf("KtDecimalSeparator %d, QlThua_CreateForm %d\n", dec, c);
  return dec == 1 && c == 0 ? 0 : 1;
}
