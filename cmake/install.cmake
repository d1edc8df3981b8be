# What `cmake --install` puts under the prefix, on Linux and on Windows:
#   bin/      landhost, landtable (and on Windows landreg.dll, landtool.dll beside them)
#   lib/      liblandreg.so.1.0.0 with .so.1 and .so, the same for landtool
#             (Windows: the import libraries liblandreg.dll.a, liblandtool.dll.a
#             and the .def files)
#   include/  landreg.h, landtool.h, landui.h, land_export.h and their folders
#   lib/cmake/landreg/, lib/cmake/landtool/   the CMake packages:
#             find_package(landreg) gives the target landreg::landreg
#   lib/pkgconfig/landreg.pc, landtool.pc
#   share/doc/land/   README.md and docs/
# The version is the project's (CMakeLists.txt).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

foreach(lib landreg landtool)
  add_library(${lib}::${lib} ALIAS ${lib})
  target_include_directories(${lib} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${lib} EXPORT ${lib}Targets
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/${lib})
  install(EXPORT ${lib}Targets NAMESPACE ${lib}:: DESTINATION ${cmakedir})
  set(LAND_PACKAGE ${lib})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/Config.cmake.in
    ${PROJECT_BINARY_DIR}/package/${lib}Config.cmake INSTALL_DESTINATION ${cmakedir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/${lib}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/package/${lib}Config.cmake ${PROJECT_BINARY_DIR}/package/${lib}ConfigVersion.cmake
          DESTINATION ${cmakedir})

  # pkg-config: the prefix found from the .pc file's own place, so an
  # installed tree can be moved. On Linux Libs carries the run path of the
  # libraries, so that a program linked through it runs without
  # LD_LIBRARY_PATH wherever the prefix is.
  file(RELATIVE_PATH LAND_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
  set(LAND_PC_RPATH "")
  if(NOT WIN32)
    set(LAND_PC_RPATH " -Wl,-rpath,\${libdir}")
  endif()
  set(LAND_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
  set(LAND_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/${lib}.pc.in ${PROJECT_BINARY_DIR}/package/${lib}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/${lib}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  if(WIN32)
    install(FILES ${PROJECT_BINARY_DIR}/src/${lib}/${lib}.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(TARGETS landhost landtable RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/host/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/host)
