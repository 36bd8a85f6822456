# Tests of this area are registered here with termario_add_test().
termario_add_test(tst_notes tst_notes.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_window_display tst_window_display.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_about tst_about.cpp LIBS termario_gui termario_testsupport)
# The results list's painting against Qt's own, at scale factors 1, 1.5 and 2.
termario_add_test(tst_results_painting tst_results_painting.cpp LIBS termario_gui termario_content termario_testsupport)
foreach(_scale 1.5 2)
  string(REPLACE "." "_" _name "tst_results_painting_${_scale}x")
  add_test(NAME ${_name} COMMAND tst_results_painting)
  set_tests_properties(${_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${_scale}")
endforeach()
