# The page tests of the Windows build, run under Wine on Qt's offscreen platform once in a
# Chinese (936) and once in an English (1252) ANSI code page, with Qt for Windows's DLLs and the
# mingw runtime found through WINEPATH. Wine passes no QT_* variable to a Windows program; it
# passes WINEQT_* as QT_*. Then the card files they wrote are compared with the Linux build's.
# The offscreen screen's file is named without a drive letter (the current drive, Z:, which is
# the build machine's root): a colon would end the platform's argument.

set(_qt_bin ${TRAILCFG_QT_WINDOWS}/bin)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE _runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_runtime_dir ${_runtime} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE _pthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_pthread_dir ${_pthread} REALPATH)
get_filename_component(_pthread_dir ${_pthread_dir} DIRECTORY)

# Offscreen glyphs come from the font files in one folder: a Latin and a CJK font.
set(_fonts ${CMAKE_BINARY_DIR}/wine-fonts)
file(MAKE_DIRECTORY ${_fonts})
foreach(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (scripts/setup.sh windows installs it)")
  endif()
  get_filename_component(_name ${font} NAME)
  if(NOT EXISTS ${_fonts}/${_name})
    file(CREATE_LINK ${font} ${_fonts}/${_name} SYMBOLIC)
  endif()
endforeach()

set(_winepath "Z:${_qt_bin}\\;Z:${_runtime_dir}\\;Z:${_pthread_dir}")

set(TRAILCFG_LINUX_GUI_FILES ${PROJECT_SOURCE_DIR}/build/default/gui-files/linux CACHE PATH
    "Card files the Linux build's page tests wrote (ctest --preset default -L gui)")

set(_wine_gui_tests main_window_test camera_setup_page_test wireless_page_test send_settings_page_test fitting_list_test page_mnemonics_test
                    coordinate_paste_test auto_clock_test page_close_test template_menu_test card_loop_test)
# What every page test under Wine needs besides its code page.
set(_qt_environment "WINEPATH=${_winepath};WINEQT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/offscreen_screen.json;WINEQT_QPA_FONTDIR=Z:${_fonts};WINEQT_FORCE_STDERR_LOGGING=1")
set(_compared cp936 cp1252)
foreach(name IN LISTS _wine_gui_tests)
  trailcfg_add_wine_tests(${name} gui)
  foreach(run IN LISTS _compared)
    set_property(TEST ${name}_${run} APPEND PROPERTY ENVIRONMENT
                 "${_qt_environment};TRAILCFG_GUI_FILES_DIR=Z:${CMAKE_BINARY_DIR}/gui-files/${run}")
    set_property(TEST ${name}_${run} PROPERTY FIXTURES_SETUP gui_files_${run})
  endforeach()
endforeach()

foreach(run IN LISTS _compared)
  add_test(NAME gui_files_${run}_match_linux
           COMMAND ${CMAKE_COMMAND} -DWINDOWS_FILES=${CMAKE_BINARY_DIR}/gui-files/${run} -DLINUX_FILES=${TRAILCFG_LINUX_GUI_FILES}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CompareCardFiles.cmake)
  set_tests_properties(gui_files_${run}_match_linux PROPERTIES FIXTURES_REQUIRED gui_files_${run} LABELS "gui;windows")
endforeach()

# A card in a reader: drive E: on a folder of the build, declared removable.
trailcfg_add_gui_test(windows_card_test)
add_test(NAME windows_card_drive COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/wine-card-drive.sh e ${CMAKE_BINARY_DIR}/wine-card)
set_tests_properties(windows_card_drive PROPERTIES FIXTURES_SETUP windows_card LABELS "gui;windows")
trailcfg_add_wine_tests(windows_card_test gui)
foreach(run IN LISTS _compared)
  set_property(TEST windows_card_test_${run} APPEND PROPERTY ENVIRONMENT "${_qt_environment};TRAILCFG_CARD_DRIVE=E:")
  set_tests_properties(windows_card_test_${run} PROPERTIES FIXTURES_REQUIRED windows_card RESOURCE_LOCK windows_card)
endforeach()

# The real program with Qt's windows platform under Wine on an X server (Xvfb): screenshots in
# English, Chinese and at 150 %, and the menu.dat of the same keys compared with the Linux
# program's.
set(TRAILCFG_LINUX_PROGRAM ${PROJECT_SOURCE_DIR}/build/default/app/trailcfg CACHE FILEPATH
    "The Linux build's trailcfg, for the comparison with the Windows program")
add_test(NAME windows_desktop
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/desktop_test.sh $<TARGET_FILE:trailcfg>
                 ${TRAILCFG_LINUX_PROGRAM} ${CMAKE_BINARY_DIR}/desktop ${_winepath})
set_tests_properties(windows_desktop PROPERTIES
  ENVIRONMENT "LOCPATH=${TRAILCFG_WINE_LOCPATH}"
  RUN_SERIAL ON
  LABELS "gui;windows")
