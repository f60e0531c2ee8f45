# Every target of ours calls brakkmarch_warnings(target) so that the warning set is the same everywhere.
function(brakkmarch_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # gcc 12 at -O3 warns that adding a literal to a temporary string may overlap itself in memcpy; the
    # warning is wrong (a known fault of that compiler) and fires on ordinary string building.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
  if(BRAKKMARCH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
