# Tests of this area are registered here with termario_add_test().
termario_add_test(tst_notes tst_notes.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_window_display tst_window_display.cpp LIBS termario_gui termario_testsupport)
termario_add_test(tst_about tst_about.cpp LIBS termario_gui termario_testsupport)
