# Turns an executable into a web page: <name>.html (from our shell), <name>.js, <name>.wasm
# and <name>.data, the last holding the preloaded files.
#
#   pairfall_web_page(<target>
#     [CONTENT <dir>]          the game's content at /content (skipped with a warning if
#                              empty), in two parts by web/pack.py: what the first frame
#                              needs is preloaded in <name>.data, the larger pictures and
#                              the music follow as <name>-<part>.data, fetched by the page
#                              after its first frame; the index of those is /web/late.json
#     [FILES <src[@dst]> ...]  further files, at dst (or their own path) in the page
#     [SHELL <html>])          defaults to web/shell.html

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(pairfall_web_page target)
  cmake_parse_arguments(ARG "" "CONTENT;SHELL" "FILES" ${ARGN})
  if(NOT ARG_SHELL)
    set(ARG_SHELL ${PAIRFALL_WEB_DIR}/shell.html)
  endif()

  set(depends ${ARG_SHELL})
  set(options
    "SHELL:--shell-file ${ARG_SHELL}"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # Debian's emscripten lacks the HTML minifier; our shell is small anyway.
    -sMINIFY_HTML=0
    # The page asks the game questions through exported functions (BrowserInspector).
    -sEXPORTED_RUNTIME_METHODS=ccall)

  if(ARG_CONTENT)
    file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${ARG_CONTENT}/*)
    list(FILTER content_files EXCLUDE REGEX "/CMakeFiles/|/Makefile$|\\.cmake$|/CMakeCache\\.txt$")
    if(content_files)
      # The late packages go beside the page's other files.
      get_target_property(page_dir ${target} BINARY_DIR)
      set(pack_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-pack)
      add_custom_command(
        OUTPUT ${pack_dir}/late.json
        BYPRODUCTS ${pack_dir}/first
        COMMAND ${Python3_EXECUTABLE} ${PAIRFALL_WEB_DIR}/pack.py --content ${ARG_CONTENT} --first ${pack_dir}/first
                --late-dir ${page_dir} --late-prefix ${target}- --index ${pack_dir}/late.json
        DEPENDS ${content_files} ${PAIRFALL_WEB_DIR}/pack.py
        COMMENT "Packing the content of ${target}: first and late packages"
        VERBATIM)
      add_custom_target(${target}_pack DEPENDS ${pack_dir}/late.json)
      add_dependencies(${target} ${target}_pack)
      list(APPEND options "SHELL:--preload-file ${pack_dir}/first@/content"
                          "SHELL:--preload-file ${pack_dir}/late.json@/web/late.json")
      list(APPEND depends ${pack_dir}/late.json)
    else()
      message(WARNING "${target}: no content in ${ARG_CONTENT}; the page gets none (build the native content first)")
    endif()
  endif()

  foreach(file ${ARG_FILES})
    if(file MATCHES "@")
      string(REGEX REPLACE "@.*" "" src "${file}")
    else()
      set(src ${file})
      set(file "${file}@${file}")
    endif()
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "${target}: preloaded file ${src} does not exist")
    endif()
    list(APPEND options "SHELL:--preload-file ${file}")
    list(APPEND depends ${src})
  endforeach()

  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS "${depends}")
  target_link_options(${target} PRIVATE ${options})
endfunction()
