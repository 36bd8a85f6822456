# Tests of this area are registered here.
#
# The passphrase settings are checked when the project is configured: a wrong value stops
# configure with a message that says what is wrong (and never prints the value).
foreach(_case "PREFIX_SHORT;-DTERMARIO_KEY_PREFIX=abc;must be exactly 10 characters"
              "PREFIX_CHARACTER;-DTERMARIO_KEY_PREFIX=abcde-ghij;only ASCII letters and digits"
              "HEX_LENGTH;-DTERMARIO_KEY_HEX=ABCDEF;must be empty or exactly 20"
              "HEX_DIGIT;-DTERMARIO_KEY_HEX=0123456789ABCDEFGHIJ;only hexadecimal digits")
  list(GET _case 0 _name)
  list(GET _case 1 _setting)
  list(GET _case 2 _message)
  add_test(NAME configure_rejects_${_name}
           COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_CURRENT_BINARY_DIR}/configure_${_name} ${_setting})
  set_tests_properties(configure_rejects_${_name} PROPERTIES PASS_REGULAR_EXPRESSION "${_message}"
                       FAIL_REGULAR_EXPRESSION "Generating done")
endforeach()

# The layout checks themselves (cmake/CheckLayers.cmake), on a small project of their own
# (tests/layout-fixture): each fault stops configure with its own message, and the project
# without a fault configures.
foreach(_case "none;Generating done"
              "core_links_widgets;fixture_core links Qt6::Widgets"
              "orphan_file;belong to no target of their folder.*view/Spare.cpp"
              "foreign_file;view/ \\(fixture_view\\) compiles core/Core.cpp")
  list(GET _case 0 _fault)
  list(GET _case 1 _message)
  add_test(NAME layout_check_${_fault}
           COMMAND ${CMAKE_COMMAND} --fresh -S ${CMAKE_CURRENT_SOURCE_DIR}/layout-fixture
                   -B ${CMAKE_CURRENT_BINARY_DIR}/layout_${_fault} -DFAULT=${_fault}
                   -DCHECKS=${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
  set_tests_properties(layout_check_${_fault} PROPERTIES PASS_REGULAR_EXPRESSION "${_message}")
  if(NOT _fault STREQUAL "none")
    set_tests_properties(layout_check_${_fault} PROPERTIES FAIL_REGULAR_EXPRESSION "Generating done")
  endif()
endforeach()
