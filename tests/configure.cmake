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
