# The KTL lexer, parser and listener, generated from src/ktl/parser/KTL.g4 into the build
# tree at every change of the grammar (or of the generator script), never committed, so a
# build cannot use tables that disagree with the grammar.
#
# The generated code is its own object library: the 4.7.2 tool writes u8"..." literals that
# C++20 types as char8_t (hence -fno-char8_t), and it is not held to our warning flags.

find_program(OKTRA_ANTLR4 antlr4 REQUIRED)
find_path(OKTRA_ANTLR4_INCLUDE_DIR antlr4-runtime.h PATH_SUFFIXES antlr4-runtime REQUIRED)
find_library(OKTRA_ANTLR4_LIBRARY antlr4-runtime REQUIRED)

set(OKTRA_KTL_GRAMMAR ${PROJECT_SOURCE_DIR}/src/ktl/parser/KTL.g4)
set(OKTRA_KTL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated/ktl)
set(OKTRA_KTL_GENERATED_SOURCES
  ${OKTRA_KTL_GENERATED_DIR}/KTLLexer.cpp
  ${OKTRA_KTL_GENERATED_DIR}/KTLParser.cpp
  ${OKTRA_KTL_GENERATED_DIR}/KTLListener.cpp
  ${OKTRA_KTL_GENERATED_DIR}/KTLBaseListener.cpp)
set(OKTRA_KTL_GENERATED_HEADERS
  ${OKTRA_KTL_GENERATED_DIR}/KTLAntlrRuntime.h
  ${OKTRA_KTL_GENERATED_DIR}/KTLLexer.h
  ${OKTRA_KTL_GENERATED_DIR}/KTLParser.h
  ${OKTRA_KTL_GENERATED_DIR}/KTLListener.h
  ${OKTRA_KTL_GENERATED_DIR}/KTLBaseListener.h)

add_custom_command(
  OUTPUT ${OKTRA_KTL_GENERATED_SOURCES} ${OKTRA_KTL_GENERATED_HEADERS}
  COMMAND ${CMAKE_COMMAND} -DANTLR=${OKTRA_ANTLR4} -DGRAMMAR=${OKTRA_KTL_GRAMMAR}
          -DOUT=${OKTRA_KTL_GENERATED_DIR} -DRUNTIME_HEADER=${OKTRA_ANTLR4_INCLUDE_DIR}/antlr4-runtime.h -P ${PROJECT_SOURCE_DIR}/cmake/RunAntlr.cmake
  DEPENDS ${OKTRA_KTL_GRAMMAR} ${PROJECT_SOURCE_DIR}/cmake/RunAntlr.cmake
          ${OKTRA_ANTLR4_INCLUDE_DIR}/antlr4-runtime.h
  COMMENT "Generating the KTL lexer and parser from KTL.g4"
  VERBATIM)

add_library(oktra_ktl_grammar OBJECT ${OKTRA_KTL_GENERATED_SOURCES} ${OKTRA_KTL_GENERATED_HEADERS})
target_compile_options(oktra_ktl_grammar PRIVATE -fno-char8_t -w)
target_include_directories(oktra_ktl_grammar SYSTEM PUBLIC ${OKTRA_KTL_GENERATED_DIR} ${OKTRA_ANTLR4_INCLUDE_DIR})
target_link_libraries(oktra_ktl_grammar PUBLIC ${OKTRA_ANTLR4_LIBRARY})
if(OKTRA_SANITIZE)
  # Code under test, at -O1 like the runtime: the KTL tests and fuzz targets parse large sources.
  target_compile_options(oktra_ktl_grammar PRIVATE ${OKTRA_SANITIZER_FLAGS} -O1)
endif()
target_compile_options(oktra_ktl_grammar PRIVATE ${OKTRA_FUZZ_COVERAGE_FLAGS})
