/* Calling convention and visibility of the exports of landreg and landtool.
   Every export Name has beside its declaration the function-pointer type
   PFN_Name, calling convention included, for a host that looks it up by name
   (dlsym, GetProcAddress): PFN_Name f = (PFN_Name)dlsym(lib, "Name"). */
#ifndef LAND_EXPORT_H
#define LAND_EXPORT_H

/* stdcall on 32-bit Windows (names kept undecorated by the .def files); the
   platform's C convention everywhere else. */
#if defined(_WIN32) && !defined(_WIN64)
#define LANDCALL __stdcall
#else
#define LANDCALL
#endif

#if defined(_WIN32)
#if defined(LAND_BUILDING_LIBRARY)
#define LANDAPI __declspec(dllexport)
#else
#define LANDAPI __declspec(dllimport)
#endif
#else
#define LANDAPI __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define LAND_BEGIN_DECLS extern "C" {
#define LAND_END_DECLS }
#else
#define LAND_BEGIN_DECLS
#define LAND_END_DECLS
#endif

#endif
