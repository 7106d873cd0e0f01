# Turns an executable into a web page: <name>.html (from our shell), <name>.js, <name>.wasm
# and <name>.data, the last holding the preloaded files.
#
#   pairfall_web_page(<target>
#     [CONTENT <dir>]          preloaded at /content (skipped with a warning if empty); the
#                              build system's own files in it (a native build's content
#                              folder is also a CMake binary folder) are left out
#     [FILES <src[@dst]> ...]  further files, at dst (or their own path) in the page
#     [SHELL <html>])          defaults to web/shell.html

# fnmatch patterns on full paths, for emcc --exclude-file.
set(PAIRFALL_WEB_EXCLUDE */CMakeFiles */Makefile *.cmake */CMakeCache.txt)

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
    -sMINIFY_HTML=0)

  if(ARG_CONTENT)
    file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${ARG_CONTENT}/*)
    list(FILTER content_files EXCLUDE REGEX "/CMakeFiles/|/Makefile$|\\.cmake$|/CMakeCache\\.txt$")
    if(content_files)
      list(APPEND options "SHELL:--preload-file ${ARG_CONTENT}@/content")
      foreach(pattern ${PAIRFALL_WEB_EXCLUDE})
        list(APPEND options "SHELL:--exclude-file ${pattern}")
      endforeach()
      list(APPEND depends ${content_files})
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
