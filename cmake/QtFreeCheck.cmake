# A cross build without the GUI (the 'windows' preset) still compiles every source file of the
# program's folders that uses no Qt, so a POSIX-only call outside the platform code fails the
# Windows build. The core library holds most of them; this adds the rest (start-up checks).
set(_qt_free)
get_target_property(_core_sources trailcfg_core SOURCES)
foreach(folder app ui camsetup wireless sendset fields catalogue setfile base res)
  file(GLOB _candidates ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(f IN LISTS _candidates)
    # Another OS's platform file (one OS per file) is not for this build.
    if(f IN_LIST _core_sources OR f MATCHES "_posix\\.cpp$")
      continue()
    endif()
    file(READ ${f} _text)
    if(NOT _text MATCHES "#include <Q|Q_OBJECT|#include \"ui/|#include \"[a-z]+/Dlg")
      list(APPEND _qt_free ${f})
    endif()
  endforeach()
endforeach()
if(_qt_free)
  add_library(trailcfg_qt_free_check OBJECT ${_qt_free})
  target_link_libraries(trailcfg_qt_free_check PRIVATE trailcfg_core)
endif()
