# Script mode (cmake -P): generates the KTL lexer, parser and listener from KTL.g4.
#   -DANTLR=<tool> -DGRAMMAR=<KTL.g4> -DOUT=<directory> -DRUNTIME_HEADER=<antlr4-runtime.h>
#
# The packaged tool (4.7.2) refuses the rule names `namespace` and `concept` with error(134),
# since they are keywords of the target language, and exits 1 although it has written every
# file. Those two messages are accepted and nothing else is; the two generated methods are then
# renamed namespace_() and concept_(). Rule names, contexts and listener operations keep their
# names.
#
# The runtime's umbrella header antlr4-runtime.h (4.9) pulls in misc/InterpreterDataReader.h,
# which clang rejects (it default-constructs a Vocabulary with const members). The generated
# files include KTLAntlrRuntime.h instead: the same list of headers without that one and without
# the XPath headers (which include the umbrella again); neither the generated code nor ours
# uses them.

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

file(STRINGS "${RUNTIME_HEADER}" umbrella)
set(runtime "// Written by RunAntlr.cmake from ${RUNTIME_HEADER}, less misc/InterpreterDataReader.h and tree/xpath.\n")
foreach(line IN LISTS umbrella)
  if(NOT line MATCHES "InterpreterDataReader\\.h|tree/xpath/")
    string(APPEND runtime "${line}\n")
  endif()
endforeach()
file(WRITE "${OUT}/KTLAntlrRuntime.h" "${runtime}")

foreach(name KTLLexer KTLParser KTLListener KTLBaseListener)
  foreach(ext h cpp)
    file(READ "${OUT}/${name}.${ext}" text)
    string(REPLACE "#include \"antlr4-runtime.h\"" "#include \"KTLAntlrRuntime.h\"" text "${text}")
    file(WRITE "${OUT}/${name}.${ext}" "${text}")
  endforeach()
endforeach()
