// Loads land_smoke.dll with LoadLibrary and calls its export by name, as the
// drawing host does with the add-on's DLLs; prints its report.
#include <windows.h>

#include <cstdio>

int main() {
  HMODULE dll = LoadLibraryW(L"land_smoke.dll");
  if (!dll) {
    std::printf("LoadLibrary land_smoke.dll failed: error %lu\n", GetLastError());
    return 2;
  }
  using Run = int (*)(const char *, char *, int);
  auto run = reinterpret_cast<Run>(reinterpret_cast<void (*)()>(GetProcAddress(dll, "land_smoke_run")));
  if (!run) {
    std::printf("land_smoke_run not exported\n");
    return 2;
  }
  char report[1024] = "";
  int rc = run(".", report, sizeof report);
  std::printf("%s\n", report);
  FreeLibrary(dll);
  return rc;
}
