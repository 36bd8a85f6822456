# Tests of this area are registered here with termario_add_test().
#
# The store: sealed texts, the store's build and checks, the lexicon rules, and the built-in
# content as the program carries it.
termario_add_test(tst_sealedtext tst_sealedtext.cpp LIBS termario_store termario_libraryopening)
termario_add_test(tst_store tst_store.cpp LIBS termario_testsupport)
termario_add_test(tst_lexicon tst_lexicon.cpp LIBS termario_lexicon)
# The core term lists stand beside the lexicon, one file per domain.
get_filename_component(_lexicon_dir "${TERMARIO_LEXICON}" DIRECTORY)
target_compile_definitions(tst_lexicon PRIVATE
  TERMARIO_LEXICON_PATH="${TERMARIO_LEXICON}"
  TERMARIO_CORE_TERMS_DIR="${_lexicon_dir}/core-terms")
# The content tool run as a program on small sources; it must be built first.
termario_add_test(tst_content_tool tst_content_tool.cpp)
target_compile_definitions(tst_content_tool PRIVATE TERMARIO_CONTENT_TOOL="$<TARGET_FILE:termario-content>")
add_dependencies(tst_content_tool termario-content)
termario_add_test(tst_content tst_content.cpp LIBS termario_content termario_testsupport termario_search termario_product
  termario_libraryopening)
target_compile_definitions(tst_content PRIVATE
  TERMARIO_LEXICON_PATH="${TERMARIO_LEXICON}"
  TERMARIO_SPELLING_EXCEPTIONS="${CMAKE_SOURCE_DIR}/store/spelling-exceptions.tsv"
  TERMARIO_EXECUTABLE="$<TARGET_FILE:termario>")
add_dependencies(tst_content termario)
