# Script mode (cmake -P): generates the KTL lexer, parser and listener from KTL.g4.
#   -DANTLR=<tool> -DGRAMMAR=<KTL.g4> -DOUT=<directory>
#
# The packaged tool (4.7.2) refuses the rule names `namespace` and `concept` with error(134),
# since they are keywords of the target language, and exits 1 although it has written every
# file. Those two messages are accepted and nothing else is; the two generated methods are then
# renamed namespace_() and concept_(). Rule names, contexts and listener operations keep their
# names.

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(
  COMMAND "${ANTLR}" -Dlanguage=Cpp -listener -no-visitor -package Oktra::KTLP
          -Xexact-output-dir -o "${OUT}" "${GRAMMAR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)

set(unexpected "")
string(REPLACE "\n" ";" lines "${output}\n${errors}")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^error\\(134\\): .*:[0-9]+:[0-9]+: symbol (namespace|concept) conflicts with generated code in target language or runtime$")
    string(APPEND unexpected "${line}\n")
  endif()
endforeach()
if(NOT unexpected STREQUAL "")
  message(FATAL_ERROR "antlr4 failed on ${GRAMMAR} (exit ${result}):\n${unexpected}")
endif()

foreach(name KTLLexer KTLParser KTLListener KTLBaseListener)
  foreach(ext h cpp)
    if(NOT EXISTS "${OUT}/${name}.${ext}")
      message(FATAL_ERROR "antlr4 did not write ${name}.${ext} (exit ${result})")
    endif()
  endforeach()
endforeach()

foreach(file KTLParser.h KTLParser.cpp)
  file(READ "${OUT}/${file}" text)
  string(REGEX REPLACE "([^A-Za-z0-9_])namespace\\(\\)" "\\1namespace_()" text "${text}")
  string(REGEX REPLACE "([^A-Za-z0-9_])concept\\(\\)" "\\1concept_()" text "${text}")
  file(WRITE "${OUT}/${file}" "${text}")
endforeach()
