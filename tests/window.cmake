# Tests of this area are registered here with termario_add_test().
termario_add_test(tst_window_startup tst_window_startup.cpp LIBS termario_gui termario_testsupport termario_content)
# The placement again on a desktop of two screens, the first (where windows open) right of and
# below the second.
add_test(NAME tst_window_startup_two_screens COMMAND tst_window_startup centredOnTheScreen)
set_tests_properties(tst_window_startup_two_screens PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/offscreen-two-screens.json")
termario_add_test(tst_window_browsing tst_window_browsing.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_window_languages tst_window_languages.cpp LIBS termario_gui termario_testsupport)
# The real program started with Qt's command-line options.
termario_add_test(tst_command_line tst_command_line.cpp)
target_compile_definitions(tst_command_line PRIVATE TERMARIO_EXECUTABLE="$<TARGET_FILE:termario>")
add_dependencies(tst_command_line termario)
