# The browser build: the engine, the game and the page, compiled to WebAssembly by emscripten
# (scripts/web, the "web" preset). What it links comes from proj.web/build-deps.sh, built from Debian's
# source packages into BRAKKMARCH_WEB_DEPS; the asset pack is made by a native build's generators,
# which the browser build cannot run, and handed in as BRAKKMARCH_WEB_ASSETS.
set(BRAKKMARCH_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The browser's libraries (proj.web/build-deps.sh)")
set(BRAKKMARCH_WEB_ASSETS "" CACHE PATH "The asset pack a native build generated (its assets/ folder)")
set(BRAKKMARCH_WEB_SITE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is put together")
if(NOT EXISTS ${BRAKKMARCH_WEB_DEPS}/lib/libSDL2_ttf.a)
  message(FATAL_ERROR "The browser's libraries are not in ${BRAKKMARCH_WEB_DEPS}: run scripts/web")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH ${BRAKKMARCH_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${BRAKKMARCH_WEB_DEPS})
# The header-only JSON library, from the machine's Debian package (build-deps links it into the
# prefix): its CMake package would bring the whole of /usr/include, the machine's C library's headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${BRAKKMARCH_WEB_DEPS}/include)
set(nlohmann_json_FOUND TRUE)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/web CACHE PATH "" FORCE)

# Exceptions as WebAssembly has them (the layout and animation readers throw on damaged files); SIMD,
# so the recognizer's four-lane kernels run as four lanes here too; and the library pieces the
# toolchain's C++ library lacks (cmake/web/LibcxxCompat.h).
add_compile_options(-fwasm-exceptions -msimd128 -msse2 "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/LibcxxCompat.h>")
add_link_options(-fwasm-exceptions)
