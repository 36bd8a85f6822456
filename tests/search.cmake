# Tests of this area are registered here with termario_add_test().
termario_add_test(tst_texthelpers tst_texthelpers.cpp LIBS termario_text)
termario_add_test(tst_matching tst_matching.cpp LIBS termario_search)
termario_add_test(tst_window_search tst_window_search.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_window_typography tst_window_typography.cpp LIBS termario_gui termario_testsupport)
# The window's searches and listings over the built-in content against texts opened one by one.
termario_add_test(tst_search_equivalence tst_search_equivalence.cpp LIBS termario_gui termario_content termario_testsupport
  termario_libraryopening)
# The work split over the thread pool, and a chunk that throws.
termario_add_test(tst_parallelchunks tst_parallelchunks.cpp LIBS termario_search termario_testsupport)
