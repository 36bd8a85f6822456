# Tests of this area are registered here with termario_add_test().

# Every kept fuzz input, replayed through the fuzz entries under the normal build.
termario_add_test(tst_fuzz_corpus tst_fuzz_corpus.cpp ${CMAKE_SOURCE_DIR}/fuzz/FuzzEntries.cpp
  LIBS termario_gui termario_lexicon)
target_include_directories(tst_fuzz_corpus PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
target_compile_definitions(tst_fuzz_corpus PRIVATE TERMARIO_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz-corpus")

# A seeded random session on the real window, checking its coherence after every action.
termario_add_test(tst_monkey tst_monkey.cpp LIBS termario_gui termario_content)

# A scripted session with home, XDG folders, temporary folder and working directory in a sandbox:
# nothing in it may be created, changed or removed.
termario_add_test(tst_nothing_written tst_nothing_written.cpp LIBS termario_gui termario_content)
