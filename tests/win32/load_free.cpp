// Loads a DLL of the libraries as a host does and frees it again, with the
// window front end on (no automation handler): "load_free <dll>" shows no
// window, "load_free <dll> show" shows one form of the DLL, closed by its
// close box from a second thread. The DLL must register no window class
// while it loads, its form's class once a form was shown, and none after it
// is freed. Exit 0 when all held; ctest fails the run on any error output
// of wine (tests/win32/CMakeLists.txt).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int failures = 0;

void check(bool ok, const char *what) {
  if (ok) return;
  std::fprintf(stderr, "load_free: %s\n", what);
  ++failures;
}

// The form class the DLL registers on first use (window.cpp: formClassName).
bool formClassThere(HMODULE dll) {
  wchar_t name[64];
  wsprintfW(name, L"LandUiForm.%p", static_cast<void *>(dll));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  return GetClassInfoExW(dll, name, &wc) != FALSE;
}

DWORD g_mainThread = 0;

// A message box ends by a button of its own (a Yes/No box has no close box),
// any other window by its close box.
BOOL CALLBACK closeShown(HWND h, LPARAM) {
  if (!IsWindowVisible(h)) return TRUE;
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (lstrcmpW(cls, L"#32770") == 0) {
    for (int id : {IDCANCEL, IDNO, IDOK})
      if (HWND b = GetDlgItem(h, id)) {
        PostMessageW(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
        return TRUE;
      }
  }
  PostMessageW(h, WM_CLOSE, 0, 0);
  return TRUE;
}

// Closes every window the main thread shows, as its close box does, until
// told to stop.
DWORD WINAPI closer(LPVOID stop) {
  for (int tick = 0; WaitForSingleObject(static_cast<HANDLE>(stop), 100) == WAIT_TIMEOUT; ++tick) {
    EnumThreadWindows(g_mainThread, closeShown, 0);
    if (tick == 600) {  // a minute: the form never ended
      std::fprintf(stderr, "load_free: the form did not end by its close box\n");
      std::fflush(stderr);
      ExitProcess(4);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_free <dll> [show]\n");
    return 2;
  }
  const bool show = argc > 2 && std::strcmp(argv[2], "show") == 0;
  const bool landtool = std::strstr(argv[1], "landtool") != nullptr;
  HMODULE dll = LoadLibraryA(argv[1]);
  if (!dll) {
    std::fprintf(stderr, "load_free: cannot load %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  check(!formClassThere(dll), "a window class is registered while the DLL loads");
  if (show) {
    g_mainThread = GetCurrentThreadId();
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE t = CreateThread(nullptr, 0, closer, stop, 0, nullptr);
    if (landtool) {
      using Show = int(WINAPI *)(const char *);
      auto f = reinterpret_cast<Show>(reinterpret_cast<void *>(GetProcAddress(dll, "DslenhShowform")));
      check(f != nullptr, "no export DslenhShowform");
      if (f) f("");
    } else {
      using Show = int(WINAPI *)();
      auto f = reinterpret_cast<Show>(reinterpret_cast<void *>(GetProcAddress(dll, "ShowFtbloi")));
      check(f != nullptr, "no export ShowFtbloi");
      if (f) check(f() == 2, "the error list did not end by its close box");
    }
    SetEvent(stop);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    CloseHandle(stop);
    check(formClassThere(dll), "no form class after a form was shown");
  }
  check(FreeLibrary(dll) != FALSE, "FreeLibrary failed");
  check(GetModuleHandleA(argv[1]) == nullptr, "the DLL is still loaded after FreeLibrary");
  check(!formClassThere(dll), "the form class stays registered after the DLL is freed");
  return failures ? 1 : 0;
}
