# Every target of ours calls brakkmarch_warnings(target) so that the warning set is the same everywhere.
function(brakkmarch_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(BRAKKMARCH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
