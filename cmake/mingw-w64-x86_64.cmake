# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads), tests run under Wine.
#   cmake --preset windows && cmake --build --preset windows && ctest --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAILCFG_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRAILCFG_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAILCFG_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TRAILCFG_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRAILCFG_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Which programs link the C++ runtime statically is the project's choice (the top-level
# CMakeLists.txt): those that load Qt's DLLs must share their runtime DLLs.

# Every test command (add_test, gtest discovery) runs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
