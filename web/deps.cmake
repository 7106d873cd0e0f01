# Browser build: the libraries the native build finds with pkg-config come from the cache
# that web/deps.sh fills. The targets carry the same names as pkg-config's, so the engine's
# CMakeLists links them unchanged.
#
# Input: PAIRFALL_WEB_DEPS, the prefix printed by web/deps.sh.

set(PAIRFALL_WEB_DEPS "" CACHE PATH "Prefix of the browser build of the SDL2 family (printed by web/deps.sh)")
if(NOT EXISTS "${PAIRFALL_WEB_DEPS}/VERSIONS")
  message(FATAL_ERROR "PAIRFALL_WEB_DEPS='${PAIRFALL_WEB_DEPS}' is not a web/deps.sh prefix; run scripts/web.sh build")
endif()

set(PAIRFALL_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PAIRFALL_WEB_CONTENT ${CMAKE_SOURCE_DIR}/build/release/content CACHE PATH
  "Content folder of a native build, preloaded into the page at /content")

function(pairfall_web_import target)
  cmake_parse_arguments(ARG "" "" "LIBS;DEPS;OPTIONS" ${ARGN})
  set(paths)
  foreach(lib ${ARG_LIBS})
    set(path ${PAIRFALL_WEB_DEPS}/lib/lib${lib}.a)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "missing ${path}; remove the cache folder and run scripts/web.sh build")
    endif()
    list(APPEND paths ${path})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  # Full paths on purpose: emcc takes -lSDL2_mixer and friends for its own downloadable ports.
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${PAIRFALL_WEB_DEPS}/include/SDL2;${PAIRFALL_WEB_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${paths};${ARG_DEPS}"
    INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

# SDL's audio code calls these two runtime helpers from inline JavaScript, which the linker
# cannot see; the list lives in a file because '$' would not survive make and the shell.
pairfall_web_import(PkgConfig::SDL2 LIBS SDL2
  OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PAIRFALL_WEB_DIR}/library_funcs.json")
pairfall_web_import(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype DEPS PkgConfig::SDL2)
pairfall_web_import(PkgConfig::SDL2_IMAGE LIBS SDL2_image DEPS PkgConfig::SDL2)
pairfall_web_import(PkgConfig::SDL2_MIXER LIBS SDL2_mixer DEPS PkgConfig::SDL2)

# Header-only; copied into the prefix so the host's /usr/include never reaches the compiler.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${PAIRFALL_WEB_DEPS}/include")
endif()

# The content loader may catch the JSON library's exceptions; without this a throw aborts.
option(PAIRFALL_WEB_EXCEPTIONS "Let C++ exceptions be caught in the browser build" ON)
if(PAIRFALL_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

# emcc's JavaScript optimiser loads acorn, which Debian keeps in /usr/share/nodejs; a
# Node.js from elsewhere does not look there, so every link gets told (also when the build
# is run by hand rather than through scripts/web.sh).
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# libc++ 13 has only <experimental/coroutine>, and clang 14 warns at every use that it goes
# away in LLVM 15; it is all this toolchain has, so the warning says nothing we can act on.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Smallest code: the page is downloaded on a first visit, often over a phone's network.
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")

include(${PAIRFALL_WEB_DIR}/page.cmake)
