# Tests of this area are registered here.
#
# The Windows builder's scripts, on the build machine: the prebuilt dependency archive
# (scripts/windows/deps.sh --pack, --from, --check) on stand-in parts in scratch folders, and the
# deb-src entries derived from a machine's apt configuration, laid out in scratch folders
# (Debian's Python, as for the desktop checks).
if(UNIX AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME windows_deps_archive
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/deps_archive.sh ${CMAKE_SOURCE_DIR}/scripts/windows/deps.sh)
  add_test(NAME windows_source_entries
           COMMAND ${TERMARIO_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/windows/source_entries_check.py
                   ${CMAKE_SOURCE_DIR}/scripts/windows/source_entries.py)
  set_tests_properties(windows_deps_archive windows_source_entries PROPERTIES LABELS windows-scripts)
endif()
