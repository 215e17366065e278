# Cross build of the whole program for 64-bit Windows: mingw-w64 (cmake/mingw-w64-x86_64.cmake)
# under Qt for Windows's own toolchain file, which finds Qt's packages inside the mingw sysroot
# search and takes moc, rcc and uic from the build machine's Qt (QT_HOST_PATH).
# Qt for Windows is taken, in this order, from:
#   -DTRAILCFG_QT_WINDOWS=DIR (scripts/windows.sh passes what scripts/qt-windows.sh built),
#   a Qt of your own in CMAKE_PREFIX_PATH (a folder with lib/cmake/Qt6/qt.toolchain.cmake),
#   the newest complete build in ${XDG_CACHE_HOME:-$HOME/.cache}/trailcfg/.
set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

if(NOT TRAILCFG_QT_WINDOWS)
  foreach(dir IN LISTS CMAKE_PREFIX_PATH)
    if(EXISTS ${dir}/lib/cmake/Qt6/qt.toolchain.cmake)
      set(TRAILCFG_QT_WINDOWS ${dir})
      break()
    endif()
  endforeach()
endif()
if(NOT TRAILCFG_QT_WINDOWS)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_cache $ENV{XDG_CACHE_HOME})
  else()
    set(_cache $ENV{HOME}/.cache)
  endif()
  file(GLOB _built LIST_DIRECTORIES true ${_cache}/trailcfg/qt-*-mingw64-*/.trailcfg-complete)
  if(_built)
    list(SORT _built ORDER DESCENDING)
    list(GET _built 0 _stamp)
    get_filename_component(TRAILCFG_QT_WINDOWS ${_stamp} DIRECTORY)
  endif()
endif()
if(NOT TRAILCFG_QT_WINDOWS OR NOT EXISTS ${TRAILCFG_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake)
  message(FATAL_ERROR "No Qt for Windows found. Build one with scripts/qt-windows.sh (about 20 minutes, "
                      "once), or pass -DTRAILCFG_QT_WINDOWS=DIR or -DCMAKE_PREFIX_PATH=DIR for a Qt 6 "
                      "for mingw-w64 of your own (DIR holds lib/cmake/Qt6/qt.toolchain.cmake).")
endif()
set(TRAILCFG_QT_WINDOWS ${TRAILCFG_QT_WINDOWS} CACHE PATH "Qt for Windows (mingw-w64)")
# try_compile projects run this file again; they get the same Qt.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRAILCFG_QT_WINDOWS)
include(${TRAILCFG_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake)
