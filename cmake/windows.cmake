# Windows builds with the mingw-w64 toolchain files (cmake/mingw-*.cmake).

# land_windows_static_runtime(<target>): links libgcc, libstdc++ and
# winpthread into the executable or DLL, so it loads with Windows' own DLLs
# only. -static makes every library after it resolve to its static archive;
# -static-libgcc -static-libstdc++ alone would still import
# libwinpthread-1.dll, which the POSIX-thread compilers' libstdc++ uses.
# Libraries given by full path (SQLite, libxlsxwriter, zlib's libz.a) link as
# they are: zlib must be the static libz.a (ZLIB_USE_STATIC_LIBS, set by the
# toolchain files).
function(land_windows_static_runtime target)
  if(MINGW)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
