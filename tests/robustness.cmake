# Tests of this area are registered here with termario_add_test().
