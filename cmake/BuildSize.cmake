# Every test program links the whole game, so a build with debug information and the sanitizers runs
# to gigabytes. Two linker-side savings that change nothing the programs do:
# - compressed debug sections (gdb and the sanitizers' symbolizer read them as they are);
# - packed relative relocations: the sanitizers give every check site a record of pointers the loader
#   must relocate, a million of them per program, which this stores in a few hundred kilobytes.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

check_cxx_compiler_flag(-gz BRAKKMARCH_COMPILER_COMPRESSES_DEBUG)
check_linker_flag(CXX -gz BRAKKMARCH_LINKER_COMPRESSES_DEBUG)
if(BRAKKMARCH_COMPILER_COMPRESSES_DEBUG AND BRAKKMARCH_LINKER_COMPRESSES_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" BRAKKMARCH_LINKER_PACKS_RELOCATIONS)
if(BRAKKMARCH_LINKER_PACKS_RELOCATIONS)
  add_link_options("LINKER:-z,pack-relative-relocs")
endif()
