# The passphrase that seals the built-in content is a build setting, never a literal in the
# source. Its two pieces are checked here and written into a generated header; they are never
# printed.
set(TERMARIO_KEY_PREFIX "Tm7rQ2vX9c" CACHE STRING "First piece of the content passphrase: 10 ASCII letters or digits")
set(TERMARIO_KEY_HEX "3C9A51E2077FB4D86A1E" CACHE STRING "Second piece: 20 hexadecimal digits, or empty for plain-form content")
mark_as_advanced(TERMARIO_KEY_PREFIX TERMARIO_KEY_HEX)

string(LENGTH "${TERMARIO_KEY_PREFIX}" _prefix_len)
if(NOT _prefix_len EQUAL 10)
  message(FATAL_ERROR "TERMARIO_KEY_PREFIX must be exactly 10 characters long (it has ${_prefix_len}).")
endif()
if(NOT TERMARIO_KEY_PREFIX MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "TERMARIO_KEY_PREFIX may hold only ASCII letters and digits.")
endif()
string(LENGTH "${TERMARIO_KEY_HEX}" _hex_len)
if(NOT _hex_len EQUAL 0)
  if(NOT _hex_len EQUAL 20)
    message(FATAL_ERROR "TERMARIO_KEY_HEX must be empty or exactly 20 hexadecimal digits long (it has ${_hex_len}).")
  endif()
  if(NOT TERMARIO_KEY_HEX MATCHES "^[0-9A-Fa-f]+$")
    message(FATAL_ERROR "TERMARIO_KEY_HEX may hold only hexadecimal digits 0-9, A-F, a-f.")
  endif()
endif()

set(TERMARIO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/ProductSecrets.h.in" "${TERMARIO_GENERATED_DIR}/ProductSecrets.h" @ONLY)

# The generated header as a library of its own: the product values and the content tool read it.
add_library(termario_secrets INTERFACE)
target_include_directories(termario_secrets INTERFACE ${TERMARIO_GENERATED_DIR})
