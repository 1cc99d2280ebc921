# One flag list for every target of the project.
set(OKTRA_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# The frame pointers give the reports whole stacks. In the sanitized build the code under test
# (runtime, fuzz targets) is built with -O1, which keeps the instrumented tests fast enough for
# CI; test code and the module's glue to the interpreter stay at -O0, which halves their compile
# time (the module's glue at -O1 saves pytest a few seconds and costs the build more than that).
# OKTRA_SANITIZE=thread builds the same targets the same way under ThreadSanitizer instead
# (scripts/test-threads), which cannot be combined with AddressSanitizer in one process.
if(OKTRA_SANITIZE STREQUAL "thread")
  set(OKTRA_SANITIZER tsan)
  set(OKTRA_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(OKTRA_SANITIZE)
  set(OKTRA_SANITIZER asan)
  set(OKTRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
else()
  set(OKTRA_SANITIZER "")
  set(OKTRA_SANITIZER_FLAGS "")
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(OKTRA_CLANG ON)
  # Clang 14 leaves C++14 sized deallocation off unless asked; the value allocator frees its
  # blocks through sized operator delete.
  add_compile_options(-fsized-deallocation)
  # Clang instruments every function for the fake stacks of detect_stack_use_after_return,
  # which the tests never switch on: without the dead checks a unit takes about 3 % fewer
  # instructions to compile.
  if(OKTRA_SANITIZER STREQUAL "asan")
    list(APPEND OKTRA_SANITIZER_FLAGS -fsanitize-address-use-after-return=never)
  endif()
else()
  set(OKTRA_CLANG OFF)
endif()

# libFuzzer's coverage (clang only): the code under fuzz (the runtime, the generated parser, the
# fuzz targets) is instrumented, so that one build serves the tests and the libFuzzer binaries.
# Outside those binaries the coverage hooks are the sanitizer runtime's empty defaults.
set(OKTRA_FUZZ_COVERAGE_FLAGS "")
if(OKTRA_FUZZ AND OKTRA_CLANG)
  set(OKTRA_FUZZ_COVERAGE_FLAGS -fsanitize=fuzzer-no-link)
endif()

# With clang, every sanitized binary links the shared sanitizer runtime (g++'s default), found
# through an rpath: the module needs it (below), and the executables that bench/run.py starts
# from the sanitized interpreter inherit its preloaded runtime, which must be the same library.
if(OKTRA_SANITIZE AND OKTRA_CLANG)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER}
                  -print-file-name=libclang_rt.${OKTRA_SANITIZER}-${CMAKE_SYSTEM_PROCESSOR}.so
                  OUTPUT_VARIABLE OKTRA_SANITIZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(OKTRA_SANITIZER_RUNTIME_DIR "${OKTRA_SANITIZER_RUNTIME}" DIRECTORY)
endif()

# The project's own code only: generated sources (a parser from a grammar) and third-party
# headers are not held to it. Mark generated sources with oktra_generated_sources().
if(OKTRA_WERROR)
  list(APPEND OKTRA_WARNINGS -Werror)
endif()

# oktra_apply_flags(target [TEST] [GLUE] [FUZZED] [LIBFUZZER]): TEST for test code and GLUE for
# the module's conversions, whose work is done by the runtime (both built at -O0 when sanitized),
# FUZZED for code that libFuzzer explores (coverage instrumented when OKTRA_FUZZ is on with
# clang), LIBFUZZER for a binary linked to libFuzzer's driver (clang only).
function(oktra_apply_flags target)
  target_compile_options(${target} PRIVATE ${OKTRA_WARNINGS})
  if("FUZZED" IN_LIST ARGN)
    target_compile_options(${target} PRIVATE ${OKTRA_FUZZ_COVERAGE_FLAGS})
  endif()
  if("LIBFUZZER" IN_LIST ARGN)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    # With the static sanitizer runtime gold warns for each symbol of its export list: under gold
    # these few binaries keep the default linker (scripts/configure picks lld, else gold).
    if(CMAKE_LINKER_TYPE STREQUAL "GOLD")
      set_property(TARGET ${target} PROPERTY LINKER_TYPE BFD)
    endif()
  endif()
  if(OKTRA_SANITIZE)
    target_compile_options(${target} PRIVATE ${OKTRA_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${OKTRA_SANITIZER_FLAGS})
    if(NOT "TEST" IN_LIST ARGN AND NOT "GLUE" IN_LIST ARGN)
      target_compile_options(${target} PRIVATE -O1)
    endif()
    # A module loaded into an interpreter that is not instrumented uses the sanitizer runtime
    # preloaded into that interpreter (scripts/test): clang's shared runtime carries UBSan too.
    # libFuzzer's binaries keep the static runtime: the driver's libstdc++ would be loaded before
    # a shared one, which ASan refuses; they never run under the interpreter.
    if(OKTRA_CLANG AND NOT "LIBFUZZER" IN_LIST ARGN)
      target_link_options(${target} PRIVATE -shared-libsan)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -Wl,-rpath,${OKTRA_SANITIZER_RUNTIME_DIR})
      endif()
    endif()
  endif()
endfunction()

# Sources written by a tool: warnings stay visible but never fail the build.
function(oktra_generated_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Wno-error")
endfunction()

# With OKTRA_PCH, the standard headers that most files include (and the third-party headers
# given: Python.h, gtest) are parsed once per target instead of once per file. Only headers
# that change with the toolchain go in, never the project's own: touching a project header
# rebuilds no more than the files that include it. Builds without OKTRA_PCH (the default, pip)
# still catch a file that forgets an include.
set(OKTRA_PCH_STANDARD_HEADERS <algorithm> <array> <cstdint> <cstring> <filesystem> <functional>
    <limits> <map> <memory> <optional> <set> <stdexcept> <string> <string_view> <unordered_map>
    <unordered_set> <utility> <vector>)
function(oktra_precompile_headers target)
  if(OKTRA_PCH)
    # The third-party headers first: Python.h must come before any standard header.
    target_precompile_headers(${target} PRIVATE ${ARGN} ${OKTRA_PCH_STANDARD_HEADERS})
  endif()
endfunction()
