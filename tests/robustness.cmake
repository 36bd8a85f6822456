# Tests of this area are registered here with termario_add_test().

# Every kept fuzz input, replayed through the fuzz entries under the normal build.
termario_add_test(tst_fuzz_corpus tst_fuzz_corpus.cpp LIBS termario_fuzz_entries)
target_compile_definitions(tst_fuzz_corpus PRIVATE TERMARIO_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz-corpus")

# A seeded random session on the real window, checking its coherence after every action.
termario_add_test(tst_monkey tst_monkey.cpp LIBS termario_gui termario_content)

# A scripted session with home, XDG folders, temporary folder and working directory in a sandbox:
# nothing in it may be created, changed or removed.
termario_add_test(tst_nothing_written tst_nothing_written.cpp LIBS termario_gui termario_content)

# The scripted session of the real window under valgrind's memcheck: no memory error and no
# definite leak. Suppressions (tests/valgrind.supp) name only Qt's own vectorised string reads.
find_program(TERMARIO_VALGRIND valgrind)
if(TERMARIO_VALGRIND AND NOT TERMARIO_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME memcheck_session
           COMMAND ${TERMARIO_VALGRIND} --tool=memcheck --error-exitcode=99 --leak-check=full
                   --errors-for-leak-kinds=definite --show-leak-kinds=definite
                   --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/valgrind.supp $<TARGET_FILE:tst_nothing_written>)
  set_tests_properties(memcheck_session PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS memcheck TIMEOUT 900)
endif()

# After a listing and a full search, no writable memory of the process holds the run's key
# material (Linux: /proc/self). Left out of the sanitizer builds, whose own memory (shadow,
# quarantine of freed blocks) is not the program's.
termario_add_test(tst_memory_scan tst_memory_scan.cpp LIBS termario_gui termario_content termario_testsupport)
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR TERMARIO_SANITIZE OR TERMARIO_TSAN)
  set_tests_properties(tst_memory_scan PROPERTIES DISABLED TRUE)
endif()
