# One flag list for every target of the project.
set(OKTRA_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(OKTRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

function(oktra_apply_flags target)
  target_compile_options(${target} PRIVATE ${OKTRA_WARNINGS})
  if(OKTRA_SANITIZE)
    target_compile_options(${target} PRIVATE ${OKTRA_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${OKTRA_SANITIZER_FLAGS})
  endif()
endfunction()
