# Dependencies of a cross build (the 'windows' preset) taken from the build machine's Debian
# packages: the header-only CLI11 and nlohmann-json through a folder that holds only their
# headers (never the build machine's whole /usr/include), and GoogleTest compiled from the
# googletest source package for the target.

function(trailcfg_host_header_library target header)
  find_path(_dir ${header} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _dir)
    message(FATAL_ERROR "${header} not found in /usr/include (install the Debian package that has it)")
  endif()
  string(REGEX REPLACE "/.*" "" top ${header})
  set(staged ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${staged})
  if(NOT EXISTS ${staged}/${top})
    file(CREATE_LINK ${_dir}/${top} ${staged}/${top} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
  unset(_dir CACHE)
endfunction()

macro(trailcfg_cross_header_libraries)
  if(NOT TARGET CLI11::CLI11)
    trailcfg_host_header_library(CLI11::CLI11 CLI/CLI.hpp)
  endif()
  if(NOT TARGET nlohmann_json::nlohmann_json)
    trailcfg_host_header_library(nlohmann_json::nlohmann_json nlohmann/json.hpp)
  endif()
endmacro()

macro(trailcfg_cross_googletest)
  set(TRAILCFG_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
  if(NOT EXISTS ${TRAILCFG_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${TRAILCFG_GOOGLETEST_SOURCE} (install the Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TRAILCFG_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endmacro()

# Wine takes the ANSI code page from LC_CTYPE and the code of file names from the build
# machine's C library, so the locales the tests run in (zh_CN.UTF-8, en_US.UTF-8) must exist
# there. They are compiled into the build folder (LOCPATH), from the Debian package locales;
# nothing is changed on the machine.
macro(trailcfg_wine_locales)
  set(TRAILCFG_WINE_LOCPATH ${CMAKE_BINARY_DIR}/locale)
  foreach(name IN ITEMS zh_CN en_US)
    if(NOT EXISTS ${TRAILCFG_WINE_LOCPATH}/${name}.UTF-8/LC_CTYPE)
      if(NOT EXISTS /usr/share/i18n/locales/${name})
        message(FATAL_ERROR "No locale source for ${name} (install the Debian package locales)")
      endif()
      file(MAKE_DIRECTORY ${TRAILCFG_WINE_LOCPATH})
      execute_process(COMMAND localedef -i ${name} -f UTF-8 ${TRAILCFG_WINE_LOCPATH}/${name}.UTF-8
                      RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
      if(NOT EXISTS ${TRAILCFG_WINE_LOCPATH}/${name}.UTF-8/LC_CTYPE)
        message(FATAL_ERROR "localedef could not compile ${name}.UTF-8 (exit ${rc})")
      endif()
    endif()
  endforeach()
endmacro()

# A test binary run under Wine once per ANSI code page: Chinese (936) and English (1252), as
# Wine takes them from LC_ALL; TRAILCFG_EXPECT_ACP lets the tests check that it took. One
# process per run (starting Wine per test case would cost more than the tests).
function(trailcfg_add_wine_tests target labels)
  foreach(acp_locale IN ITEMS 936:zh_CN.UTF-8 1252:en_US.UTF-8)
    string(REPLACE ":" ";" parts ${acp_locale})
    list(GET parts 0 acp)
    list(GET parts 1 locale)
    add_test(NAME ${target}_cp${acp} COMMAND ${target})
    set_tests_properties(${target}_cp${acp} PROPERTIES
      ENVIRONMENT "LC_ALL=${locale};LOCPATH=${TRAILCFG_WINE_LOCPATH};TRAILCFG_EXPECT_ACP=${acp}"
      LABELS "${labels};windows")
  endforeach()
endfunction()
