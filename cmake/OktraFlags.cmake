# One flag list for every target of the project.
set(OKTRA_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# The frame pointers give the reports whole stacks. In the sanitized build the code under test
# (runtime, module) is built with -O1, which keeps the instrumented tests fast enough for CI;
# test code itself stays at -O0, which halves its compile time.
set(OKTRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# The project's own code only: generated sources (a parser from a grammar) and third-party
# headers are not held to it. Mark generated sources with oktra_generated_sources().
if(OKTRA_WERROR)
  list(APPEND OKTRA_WARNINGS -Werror)
endif()

# oktra_apply_flags(target [TEST]): TEST for test executables.
function(oktra_apply_flags target)
  target_compile_options(${target} PRIVATE ${OKTRA_WARNINGS})
  if(OKTRA_SANITIZE)
    target_compile_options(${target} PRIVATE ${OKTRA_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${OKTRA_SANITIZER_FLAGS})
    if(NOT "TEST" IN_LIST ARGN)
      target_compile_options(${target} PRIVATE -O1)
    endif()
  endif()
endfunction()

# Sources written by a tool: warnings stay visible but never fail the build.
function(oktra_generated_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Wno-error")
endfunction()
