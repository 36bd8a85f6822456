# Tests of this area are registered here with termario_add_test().
#
# The window on the desktop: keyboard, accessibility, pixel ratios; and the install: the desktop
# entry and the software-centre description as their validators read them, the installed tree
# and the Debian package. A validator or packaging tool that is not installed makes its test
# report "skipped" rather than fail.

termario_add_test(tst_keyboard tst_keyboard.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_accessibility tst_accessibility.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_scaling tst_scaling.cpp LIBS termario_gui termario_testsupport)
# Captions at 100, 150 and 200 %: the rows at other scales run in child processes.
termario_add_test(tst_captions tst_captions.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_skin tst_skin.cpp LIBS termario_gui termario_testsupport)
set_tests_properties(tst_skin PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1")
# The same checks on screens of one and a half and two device pixels per pixel.
foreach(_scale 1.5 2)
  string(REPLACE "." "_" _name "tst_scaling_${_scale}x")
  add_test(NAME ${_name} COMMAND tst_scaling)
  set_tests_properties(${_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${_scale}")
endforeach()
add_test(NAME tst_skin_2x COMMAND tst_skin)
set_tests_properties(tst_skin_2x PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")

# The Windows icon file as the icon drawer writes it, on the build machine.
add_test(NAME icon_file COMMAND ${CMAKE_COMMAND} -DMODE=ico -DICON_TOOL=$<TARGET_FILE:${TERMARIO_ICON_TOOL}>
                                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/icon-check -P ${CMAKE_CURRENT_SOURCE_DIR}/InstallChecks.cmake)
set_tests_properties(icon_file PROPERTIES LABELS install)

if(UNIX AND NOT APPLE)
  # Names as cmake/Install.cmake gives them (it is read after the tests).
  set(_app_id org.example.termario)
  set(_checks ${CMAKE_CURRENT_SOURCE_DIR}/InstallChecks.cmake)

  # add_test for a command from an optional Debian package: the command itself when it is
  # installed, otherwise a stand-in that says what is missing and is counted as skipped.
  function(termario_add_tool_test name tool package)
    find_program(_tool_${tool} ${tool})
    if(_tool_${tool})
      add_test(NAME ${name} COMMAND ${_tool_${tool}} ${ARGN})
    else()
      add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DMODE=missing -DTOOL=${tool} -DPACKAGE=${package} -P ${_checks})
      set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 1)
    endif()
  endfunction()

  termario_add_tool_test(desktop_file_valid desktop-file-validate desktop-file-utils
    ${CMAKE_SOURCE_DIR}/packaging/${_app_id}.desktop)
  # --strict fails on any warning or hint, not only on errors.
  termario_add_tool_test(metainfo_valid appstreamcli appstream
    validate --no-net --strict ${CMAKE_BINARY_DIR}/packaging/${_app_id}.metainfo.xml)

  set(_check_args -DBUILD_DIR=${CMAKE_BINARY_DIR} -DAPP_ID=${_app_id} -DICON_SIZES=16,32,48,64,128,256
                  -DCONFIG=$<CONFIG>)
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND} -DMODE=install -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-check ${_check_args}
                   -P ${_checks})

  find_program(_dpkg_deb dpkg-deb)
  find_program(_dpkg_shlibdeps dpkg-shlibdeps)
  if(_dpkg_deb AND _dpkg_shlibdeps)
    add_test(NAME deb_package
             COMMAND ${CMAKE_COMMAND} -DMODE=package -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/package-check
                     -DDPKG_DEB=${_dpkg_deb} ${_check_args} -P ${_checks})
  else()
    add_test(NAME deb_package COMMAND ${CMAKE_COMMAND} -DMODE=missing "-DTOOL=dpkg-deb or dpkg-shlibdeps"
                                      -DPACKAGE=dpkg-dev -P ${_checks})
    set_tests_properties(deb_package PROPERTIES SKIP_RETURN_CODE 1)
  endif()
  # Both install from this build tree and write its install manifest. The package test waits
  # some seconds for dpkg-shlibdeps: `ctest -LE package` leaves it out.
  set_tests_properties(install_tree deb_package PROPERTIES RESOURCE_LOCK termario_build_install)
  set_tests_properties(install_tree PROPERTIES LABELS install)
  set_tests_properties(deb_package PROPERTIES LABELS "install;package")
endif()

# A Windows build: a Win32 program for the Windows checks (windows_checks.py, run by
# scripts/windows/build.sh) that reads the texts of the dialogs on the screen. Linked statically,
# it runs in any Wine prefix.
if(WIN32)
  add_executable(win_window_texts desktop/win_window_texts.cpp)
  target_link_options(win_window_texts PRIVATE -static)
  set_target_properties(win_window_texts PROPERTIES AUTOMOC OFF)
endif()

# The real program on a real desktop: its own X server (Xvfb), the openbox window manager and
# the accessibility bus, driven with xdotool and read through the X server and AT-SPI
# (tests/desktop/). Each check starts its own session; it is skipped only where the X server
# cannot start. Debian's own Python runs them, for its python3-pyatspi.
if(UNIX AND NOT APPLE)
  find_program(TERMARIO_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT TERMARIO_SYSTEM_PYTHON)
    set(TERMARIO_SYSTEM_PYTHON /usr/bin/python3)
  endif()
  # Another Qt program for terms dragged out of the list to drop on (the GTK one is a script).
  add_executable(qt_drop_target desktop/qt_drop_target.cpp)
  target_link_libraries(qt_drop_target PRIVATE Qt6::Widgets)
  foreach(_check placement title on_top minimize frameless list_menu_keys roll_up about_panel about_clicks
                 startup_typing startup_typing_bare
                 hesitant_drag refused_drag drag_out drag_out_bare enter_from_check_box first_search_ready
                 accessibility)
    add_test(NAME desktop_${_check}
             COMMAND ${TERMARIO_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/desktop_checks.py ${_check}
                     $<TARGET_FILE:termario>)
    set_tests_properties(desktop_${_check} PROPERTIES LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 180
                         ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;TERMARIO_QT_DROP_TARGET=$<TARGET_FILE:qt_drop_target>")
  endforeach()
  # Drags to other programs wait on three programs' X traffic: on a loaded machine a GTK window
  # can miss a drag altogether, so these two checks run alone.
  set_tests_properties(desktop_drag_out desktop_drag_out_bare PROPERTIES RUN_SERIAL TRUE)
  # A Wayland desktop without X: weston's headless backend.
  add_test(NAME desktop_wayland
           COMMAND ${TERMARIO_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/wayland_check.py $<TARGET_FILE:termario>)
  set_tests_properties(desktop_wayland PROPERTIES LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 120
                       ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()

# The Windows checks' own Win32 programs (tests/desktop/windows_window_checks.py): a drop target
# and a drag source at the other end of drags, and a probe that reads what Windows knows of a
# window (its styles, an edit control's text, UI Automation). Plain Win32, linked statically, so
# that Wine runs them from here.
if(WIN32)
  foreach(_helper win_drop_target win_drag_source win_probe)
    add_executable(${_helper} desktop/${_helper}.cpp desktop/win_helper.h)
    target_link_libraries(${_helper} PRIVATE ole32 oleaut32 uuid shell32)
    target_link_options(${_helper} PRIVATE -static)
  endforeach()
endif()
